<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ADCTimingVoltage</name>
    <message>
        <source>Reset to default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Change the Low and High values</source>
        <translation>修改下限和上限值</translation>
    </message>
    <message>
        <source>Actual Value [V]</source>
        <translation>当前值 [V]</translation>
    </message>
    <message>
        <source>Limit Hight [V]</source>
        <translation>上限 [V]</translation>
    </message>
    <message>
        <source>Limit Low [V]</source>
        <translation>下限 [V]</translation>
    </message>
    <message>
        <source>START</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>辅助</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>主机名</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation>编译日期</translation>
    </message>
    <message>
        <source>OS Build Date</source>
        <translation>系统编译日期</translation>
    </message>
    <message>
        <source>TU Version: </source>
        <translation>TU 版本: </translation>
    </message>
</context>
<context>
    <name>AppStackItem</name>
    <message>
        <source>Fast Settings</source>
        <translation>快捷设置</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
</context>
<context>
    <name>AthleteList</name>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>导入 Excel</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>查找号码</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>查找 #</translation>
    </message>
    <message>
        <source>Delete selected athlete</source>
        <translation>删除所选运动员</translation>
    </message>
    <message>
        <source>Delete all athletes</source>
        <translation>删除所有运动员</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>暂不支持电子表格导入和导出</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>Excel 文件导入完成</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>导入 Excel 文件出错</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel 文件导出完成</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>导出 Excel 文件出错</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>数据已发送到网络</translation>
    </message>
</context>
<context>
    <name>AthleteListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>姓氏</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名字</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>附加</translation>
    </message>
    <message>
        <source>Nation</source>
        <translation>国家</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>查找号码...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>查找 #...</translation>
    </message>
    <message>
        <source>No athletes</source>
        <translation>没有运动员</translation>
    </message>
</context>
<context>
    <name>AvailableDisplayboardList</name>
    <message>
        <source>Pelora LED</source>
        <translation>Pelora LED</translation>
    </message>
    <message>
        <source>Pannero LED</source>
        <translation>Pannero LED</translation>
    </message>
    <message>
        <source>Pelora</source>
        <translation>Pelora</translation>
    </message>
    <message>
        <source>Pannero</source>
        <translation>Pannero</translation>
    </message>
    <message>
        <source>Tavicor</source>
        <translation>Tavicor</translation>
    </message>
    <message>
        <source>ALGE</source>
        <translation>ALGE</translation>
    </message>
    <message>
        <source>Omega Ares</source>
        <translation>Omega Ares</translation>
    </message>
    <message>
        <source>Omega OSM6</source>
        <translation>Omega OSM6</translation>
    </message>
    <message>
        <source>TAG Heuer HL975</source>
        <translation>TAG Heuer HL975</translation>
    </message>
    <message>
        <source>Longines</source>
        <translation>Longines</translation>
    </message>
    <message>
        <source>Omega Tl5005</source>
        <translation>Omega Tl5005</translation>
    </message>
    <message>
        <source>Gemini</source>
        <translation>Gemini</translation>
    </message>
    <message>
        <source>Telecron</source>
        <translation>Telecron</translation>
    </message>
    <message>
        <source>1 ELEMENT</source>
        <translation>1 ELEMENT</translation>
    </message>
    <message>
        <source>2 ELEMENTS</source>
        <translation>2 ELEMENTS</translation>
    </message>
    <message>
        <source>3 ELEMENTS</source>
        <translation>3 ELEMENTS</translation>
    </message>
    <message>
        <source>4 ELEMENTS</source>
        <translation>4 ELEMENTS</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>显示屏</translation>
    </message>
</context>
<context>
    <name>AvailableDisplayboards</name>
    <message>
        <source>Time %c Track</source>
        <translation>%c 赛道时间</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>实时计时</translation>
    </message>
    <message>
        <source>Num Time %c Track</source>
        <translation>%c 赛道号码时间</translation>
    </message>
    <message>
        <source>Num Time</source>
        <translation>号码时间</translation>
    </message>
    <message>
        <source>Time + Split + Lap</source>
        <translation>时间 + 分段 + 圈</translation>
    </message>
    <message>
        <source>Name Time</source>
        <translation>姓名时间</translation>
    </message>
    <message>
        <source>Name %s</source>
        <translation>姓名 %s</translation>
    </message>
    <message>
        <source>Point Time</source>
        <translation>罚分时间</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>名次号码时间</translation>
    </message>
    <message>
        <source>Rank Num</source>
        <translation>名次号码</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>差距 + 实时 + 差距</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> 淘汰</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>罚</translation>
    </message>
    <message>
        <source>N</source>
        <comment>Number</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>%6.2f%s N.%5u</source>
        <comment>Number</comment>
        <translation>%6.2f%s N.%5u</translation>
    </message>
    <message>
        <source>%6.2f%s N.     </source>
        <comment>Number</comment>
        <translation>%6.2f%s N.     </translation>
    </message>
    <message>
        <source>---.--%s N.%5u</source>
        <comment>Number</comment>
        <translation>---.--%s N.%5u</translation>
    </message>
    <message>
        <source>---.--%s N.     </source>
        <comment>Number</comment>
        <translation>---.--%s N.     </translation>
    </message>
    <message>
        <source>R Rank N Num</source>
        <translation>R Rank N Num</translation>
    </message>
    <message>
        <source>R12 L345 %s</source>
        <translation>R12 L345 %s</translation>
    </message>
    <message>
        <source>R12 N345 %s</source>
        <translation>R12 N345 %s</translation>
    </message>
    <message>
        <source>RRank LLane Time</source>
        <translation>RRank LLane Time</translation>
    </message>
    <message>
        <source>RRank NNum Time</source>
        <translation>RRank NNum Time</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>R   N--- </source>
        <comment>Ranking &amp; Number</comment>
        <translation>R   N--- </translation>
    </message>
    <message>
        <source>R   L             </source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R   L             </translation>
    </message>
    <message>
        <source>R   N             </source>
        <comment>Ranking &amp; Number</comment>
        <translation>R   N             </translation>
    </message>
    <message>
        <source>Static Split Time</source>
        <translation>静态分段时间</translation>
    </message>
    <message>
        <source>Static LAP Time</source>
        <translation>静态圈时间</translation>
    </message>
    <message>
        <source>Speed lap</source>
        <translation>圈速度</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>无线测速</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>运动员姓名</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>L Lap N Num</source>
        <translation>L Lap N Num</translation>
    </message>
    <message>
        <source>L123 N345</source>
        <translation>L123 N345</translation>
    </message>
    <message>
        <source>Dynamic Lap Time</source>
        <translation>动态圈速</translation>
    </message>
    <message>
        <source>L   N%3.1u</source>
        <comment>Lap &amp; Number</comment>
        <translation>L   N%3.1u</translation>
    </message>
    <message>
        <source>L   N---</source>
        <comment>Lap &amp; Number</comment>
        <translation>L   N---</translation>
    </message>
    <message>
        <source>L F N%3.1u</source>
        <comment>Finals Lap &amp; Number</comment>
        <translation>L F N%3.1u</translation>
    </message>
    <message>
        <source>L F N---</source>
        <comment>Finals Lap &amp; Number</comment>
        <translation>L F N---</translation>
    </message>
    <message>
        <source>L-- N%3.1u</source>
        <comment>Lap &amp; Number</comment>
        <translation>L-- N%3.1u</translation>
    </message>
    <message>
        <source>L-- N---</source>
        <comment>Lap &amp; Number</comment>
        <translation>L-- N---</translation>
    </message>
    <message>
        <source>L%2.1u N%3.1u</source>
        <comment>Lap &amp; Number</comment>
        <translation>L%2.1u N%3.1u</translation>
    </message>
    <message>
        <source>L%2.1u N--- </source>
        <comment>Lap &amp; Number</comment>
        <translation>L%2.1u N--- </translation>
    </message>
    <message>
        <source>Average Speed</source>
        <translation>平均速度</translation>
    </message>
    <message>
        <source>Num Time (Narrow)</source>
        <translation>Num Time (Narrow)</translation>
    </message>
    <message>
        <source>Num Time (Narrow) + Rank</source>
        <translation>Num Time (Narrow) + Rank</translation>
    </message>
    <message>
        <source>Num Name Speed</source>
        <translation>Num Name Speed</translation>
    </message>
    <message>
        <source>Num Name</source>
        <translation>Num Name</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Num Speed</source>
        <translation>Num Speed</translation>
    </message>
    <message>
        <source>1 Num Time Name</source>
        <translation>1 号码 时间 姓名</translation>
    </message>
    <message>
        <source>2 Num Time Name</source>
        <translation>2 号码 时间 姓名</translation>
    </message>
    <message>
        <source>3 Num Time Name</source>
        <translation>3 号码 时间 姓名</translation>
    </message>
    <message>
        <source>%3u 45678 %s Name</source>
        <translation>%3u 45678 %s 姓名</translation>
    </message>
    <message>
        <source>Time + prev + next</source>
        <translation>时间 + 前一 + 后一</translation>
    </message>
    <message>
        <source>Num Time Name + prev + next</source>
        <translation>号码 时间 姓名 + 前一 + 后一</translation>
    </message>
    <message>
        <source>Next in rank</source>
        <translation>下一名次</translation>
    </message>
    <message>
        <source>Previous in rank</source>
        <translation>上一名次</translation>
    </message>
    <message>
        <source>Rank Num Time Name</source>
        <translation>名次 号码 时间 姓名</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s 姓名</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (2 Pos)</source>
        <translation>从第1名滚动排名 (2位)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (2 Pos)</source>
        <translation>从第3名滚动排名 (2位)</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (3 Pos)</source>
        <translation>从第1名滚动排名 (3位)</translation>
    </message>
    <message>
        <source>Rolling rank from 4th (3 Pos)</source>
        <translation>从第4名滚动排名 (3位)</translation>
    </message>
    <message>
        <source>Rolling rank from %u 23456 %s Name</source>
        <translation>滚动排名 从            %u 23456 %s 姓名</translation>
    </message>
    <message>
        <source>Rolling rank from 1st (1 Pos)</source>
        <translation>从第1名滚动排名 (1位)</translation>
    </message>
    <message>
        <source>Rolling rank from 2nd (1 Pos)</source>
        <translation>从第2名滚动排名 (1位)</translation>
    </message>
    <message>
        <source>Rolling rank from 3th (1 Pos)</source>
        <translation>从第3名滚动排名 (1位)</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>时间 G</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank</source>
        <translation>时间 &amp; 滚动 2 名次</translation>
    </message>
    <message>
        <source>Rt 2R L Time</source>
        <translation>Rt 2R L 时间</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3Rank</source>
        <translation>时间 &amp; 滚动 3名次</translation>
    </message>
    <message>
        <source>Rt 3R L Time</source>
        <translation>Rt 3R L 时间</translation>
    </message>
    <message>
        <source>Time &amp; Rol 2 Rank L Time N.</source>
        <translation>时间 &amp; 滚动 2 名次 L 时间 N.</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank</source>
        <translation>时间 &amp; 滚动 3 名次</translation>
    </message>
    <message>
        <source>Time &amp; Rol 3 Rank L Time N.</source>
        <translation>时间 &amp; 滚动 3 名次 L 时间 N.</translation>
    </message>
    <message>
        <source>Next to beat</source>
        <translation>待超越</translation>
    </message>
    <message>
        <source>Time + Time To Beat</source>
        <translation>时间 + 目标时间</translation>
    </message>
    <message>
        <source>R 123 %s Name</source>
        <translation>R 123 %s 姓名</translation>
    </message>
    <message>
        <source>Time + Next To Beat</source>
        <translation>时间 + 下一目标</translation>
    </message>
    <message>
        <source>Rank Num Time Name BIG</source>
        <translation>名次 号码 时间 姓名 大字</translation>
    </message>
    <message>
        <source>Next To Beat BIG</source>
        <translation>下一目标 大字</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>道</translation>
    </message>
    <message>
        <source>N123 4.5678 P45.67</source>
        <translation>N123 4.5678 P45.67</translation>
    </message>
    <message>
        <source>N123 34.567 P45.67</source>
        <translation>N123 34.567 P45.67</translation>
    </message>
    <message>
        <source>N123 345.67 P45.67</source>
        <translation>N123 345.67 P45.67</translation>
    </message>
    <message>
        <source>N123 2345.6 P45.67</source>
        <translation>N123 2345.6 P45.67</translation>
    </message>
    <message>
        <source>N123 123456 P45.67</source>
        <translation>N123 123456 P45.67</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 4.5678</source>
        <translation>N123 R12 P45.67 4.5678</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 34.567</source>
        <translation>N123 R12 P45.67 34.567</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 345.67</source>
        <translation>N123 R12 P45.67 345.67</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 2345.6</source>
        <translation>N123 R12 P45.67 2345.6</translation>
    </message>
    <message>
        <source>N123 R12 P45.67 123456</source>
        <translation>N123 R12 P45.67 123456</translation>
    </message>
    <message>
        <source>Rolling rank from 5th (2 Pos)</source>
        <translation>从第5名滚动排名 (2位)</translation>
    </message>
</context>
<context>
    <name>BrevaneChannel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Brevane 通道</translation>
    </message>
    <message>
        <source>Group Id</source>
        <translation>组 ID</translation>
    </message>
</context>
<context>
    <name>Brightness</name>
    <message>
        <source>Set brightness</source>
        <translation>设置亮度</translation>
    </message>
    <message>
        <source>Auto brightness</source>
        <translation>自动亮度</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Power save</source>
        <translation>节能</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 分钟</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 分钟</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 分钟</translation>
    </message>
    <message>
        <source>High contrast Timing Menu</source>
        <translation>高对比度计时菜单</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>Result time</source>
        <translation>结果时间</translation>
    </message>
    <message>
        <source>Result date</source>
        <translation>结果日期</translation>
    </message>
</context>
<context>
    <name>Clima</name>
    <message>
        <source>Air temp.</source>
        <comment>Max 10 chars</comment>
        <translation>气温</translation>
    </message>
    <message>
        <source>Snow temp</source>
        <comment>Max 10 chars</comment>
        <translation>雪温</translation>
    </message>
    <message>
        <source>Dew point</source>
        <comment>Max 10 chars</comment>
        <translation>露点</translation>
    </message>
    <message>
        <source>Air speed</source>
        <comment>Max 10 chars</comment>
        <translation>风速</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>Max 10 chars</comment>
        <translation>风向</translation>
    </message>
    <message>
        <source>Humidity</source>
        <comment>Max 10 chars</comment>
        <translation>湿度</translation>
    </message>
    <message>
        <source>Pressure</source>
        <comment>Max 10 chars</comment>
        <translation>气压</translation>
    </message>
    <message>
        <source>*** CLIMATIC DATA ***</source>
        <translation>***** 气象数据 *****</translation>
    </message>
    <message>
        <source>Date : </source>
        <translation>日期 : </translation>
    </message>
    <message>
        <source>Hour : </source>
        <translation>时间 : </translation>
    </message>
</context>
<context>
    <name>ClimaSettings</name>
    <message>
        <source>Weather Station</source>
        <translation>气象站</translation>
    </message>
    <message>
        <source>Station in use</source>
        <translation>使用气象站</translation>
    </message>
    <message>
        <source>Lines A and B at 19200 baud</source>
        <translation>A、B 线路，19200 波特</translation>
    </message>
    <message>
        <source>Print at finish</source>
        <translation>到达终点时打印</translation>
    </message>
    <message>
        <source>Printout every</source>
        <translation>打印间隔</translation>
    </message>
    <message>
        <source>[s] 0: no periodic printout</source>
        <translation>[s] 0: 不定时打印</translation>
    </message>
    <message>
        <source>Averaging window</source>
        <translation>平均窗口</translation>
    </message>
</context>
<context>
    <name>CommunicationDevicesSetup</name>
    <message>
        <source>Devices setup</source>
        <translation>设备设置</translation>
    </message>
</context>
<context>
    <name>DisplayboardAutoConfig</name>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>自动配置 LED 显示屏</translation>
    </message>
    <message>
        <source>Wait for OK on the displayboards</source>
        <translation>等待显示屏上的 OK</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cable on row</source>
        <translation>电缆所在行</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>向上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>向下</translation>
    </message>
</context>
<context>
    <name>DisplayboardList</name>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Set IP Address</source>
        <translation>设置IP地址</translation>
    </message>
    <message>
        <source>Preset Config.</source>
        <translation>预设配置</translation>
    </message>
    <message>
        <source>Exceeded the maximum number of available displayboards</source>
        <translation>已超过可用显示屏的最大数量</translation>
    </message>
    <message>
        <source>Delete all displayboard</source>
        <translation>删除所有显示屏</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same address</source>
        <translation>两个显示屏不能使用相同地址</translation>
    </message>
    <message>
        <source>Two displayboards cannot have the same ip address</source>
        <translation>两个显示屏不能使用相同IP地址</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Preset Configurations</source>
        <translation>预设配置</translation>
    </message>
    <message>
        <source>Displayboards List</source>
        <translation>显示屏列表</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Num.</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation>显示方式</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>DisplayboardSettings</name>
    <message>
        <source>Displayboards Settings</source>
        <translation>显示屏设置</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <translation>当前时间</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>实时计时</translation>
    </message>
    <message>
        <source>Ranking on Displayboard</source>
        <translation>显示屏排名</translation>
    </message>
    <message>
        <source>Serial Speed</source>
        <translation>串口速率</translation>
    </message>
    <message>
        <source>Stop Pause [s]</source>
        <translation>停止后暂停 [s]</translation>
    </message>
    <message>
        <source>Lap Pause [s]</source>
        <translation>计圈后暂停 [s]</translation>
    </message>
    <message>
        <source>Tick delay [ms]</source>
        <translation>节拍延迟 [ms]</translation>
    </message>
    <message>
        <source>Running time decimals</source>
        <translation>实时计时小数位</translation>
    </message>
    <message>
        <source>Show Running time with decimals</source>
        <translation>实时计时显示小数位</translation>
    </message>
    <message>
        <source>Show Nation</source>
        <translation>显示国家</translation>
    </message>
    <message>
        <source>Time Without Point</source>
        <translation>时间不带小数点</translation>
    </message>
    <message>
        <source>Show Time Without Point</source>
        <translation>显示不带小数点的时间</translation>
    </message>
    <message>
        <source>Block After First Arrival</source>
        <translation>首位到达终点后锁定</translation>
    </message>
    <message>
        <source>Show all laps</source>
        <translation>显示所有圈</translation>
    </message>
    <message>
        <source>Show laps of all athletes</source>
        <translation>显示所有运动员的圈</translation>
    </message>
    <message>
        <source>Show Lap</source>
        <translation>显示圈</translation>
    </message>
    <message>
        <source>Visualization Mode</source>
        <translation>显示模式</translation>
    </message>
    <message>
        <source>Net port</source>
        <translation>网络端口</translation>
    </message>
    <message>
        <source>Use Multi Language</source>
        <translation>使用多语言</translation>
    </message>
    <message>
        <source>Use Multi Language for Names</source>
        <translation>姓名使用多语言</translation>
    </message>
    <message>
        <source>Show Accent</source>
        <translation>显示重音符号</translation>
    </message>
    <message>
        <source>Show Accent in Multi Language Names</source>
        <translation>在多语言姓名中显示重音符号</translation>
    </message>
    <message>
        <source>Use displayboard font</source>
        <translation>使用显示屏字体</translation>
    </message>
    <message>
        <source>Use Multi Language default font of displayboard</source>
        <translation>使用显示屏的多语言默认字体</translation>
    </message>
    <message>
        <source>Max Scroll</source>
        <translation>最大滚动</translation>
    </message>
    <message>
        <source>Pause Scroll [s]</source>
        <translation>滚动暂停 [s]</translation>
    </message>
    <message>
        <source>Rank time as gap</source>
        <translation>排名时间显示为时间差</translation>
    </message>
    <message>
        <source>Rotating Rank By Page</source>
        <translation>按页轮换排名</translation>
    </message>
    <message>
        <source>Show Rank Lap</source>
        <translation>显示圈排名</translation>
    </message>
    <message>
        <source>Can&apos;t set Running time with decimal with Serial speed at 1200</source>
        <translation>串口速率为 1200 时无法设置带小数的实时计时</translation>
    </message>
</context>
<context>
    <name>DualTimerSidePanel</name>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
</context>
<context>
    <name>DualTimerTrackPanel</name>
    <message>
        <source>F</source>
        <extracomment>Forerunner</extracomment>
        <translation>开</translation>
    </message>
    <message>
        <source>L</source>
        <extracomment>Lap</extracomment>
        <translation>圈</translation>
    </message>
</context>
<context>
    <name>EditEvents</name>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Evt</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>没有事件</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
</context>
<context>
    <name>EditSwimmingEvents</name>
    <message>
        <source>Recover</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Assign backup</source>
        <translation>分配备份</translation>
    </message>
    <message>
        <source>Hide
Annulled</source>
        <translation>隐藏
作废</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>显示
作废</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>起点
筛选</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>查找 #</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>无法编辑已作废事件</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>无法删除此事件</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Annul selected event</source>
        <translation>作废所选事件</translation>
    </message>
    <message>
        <source>Insert the lane</source>
        <translation>请输入泳道</translation>
    </message>
    <message>
        <source>Insert the lap number</source>
        <translation>请输入圈数</translation>
    </message>
    <message>
        <source>Duplicate start for this race</source>
        <translation>复制本组次的出发</translation>
    </message>
    <message>
        <source>Change race</source>
        <translation>更改组次</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>请输入轮次</translation>
    </message>
    <message>
        <source>Insert the #</source>
        <translation>请输入 #</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>未找到事件！</translation>
    </message>
</context>
<context>
    <name>EditSwimmingEventsForm.ui</name>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>泳道</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>标记</translation>
    </message>
</context>
<context>
    <name>GPS</name>
    <message>
        <source>Satellites</source>
        <translation>卫星</translation>
    </message>
    <message>
        <source>GPS status: </source>
        <translation>GPS 状态: </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Waiting for signal</source>
        <translation>等待信号</translation>
    </message>
    <message>
        <source>External Antenna</source>
        <translation>外置天线</translation>
    </message>
    <message>
        <source>Internal Antenna</source>
        <translation>内置天线</translation>
    </message>
    <message>
        <source>Sync status: </source>
        <translation>同步状态: </translation>
    </message>
    <message>
        <source>Satellites: </source>
        <translation>卫星: </translation>
    </message>
    <message>
        <source>Pos: </source>
        <translation>位置: </translation>
    </message>
    <message>
        <source>Altitude [m]: </source>
        <translation>海拔 [m]: </translation>
    </message>
    <message>
        <source>GPS Enabled</source>
        <translation>启用 GPS</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>GPS Sync Mode</source>
        <translation>GPS 同步模式</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>One Time</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>连续</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>时区</translation>
    </message>
</context>
<context>
    <name>GPSSatellites</name>
    <message>
        <source>Sats in view: </source>
        <translation>可见卫星: </translation>
    </message>
    <message>
        <source>Used: </source>
        <translation>已用: </translation>
    </message>
    <message>
        <source>Avg CNO: </source>
        <translation>平均 CNO: </translation>
    </message>
</context>
<context>
    <name>Groups</name>
    <message>
        <source>New group</source>
        <translation>新建组</translation>
    </message>
    <message>
        <source>New subgroup</source>
        <translation>新建子组</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Del group</source>
        <translation>删除组</translation>
    </message>
    <message>
        <source>Del all groups</source>
        <translation>删除所有组</translation>
    </message>
    <message>
        <source>Del subgroup</source>
        <translation>删除子组</translation>
    </message>
    <message>
        <source>Del subgroups</source>
        <translation>删除所有子组</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>号码输入错误</translation>
    </message>
    <message>
        <source>Insert the group name</source>
        <translation>请输入组名称</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>请输入轮次</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Delete selected group</source>
        <translation>删除所选组</translation>
    </message>
    <message>
        <source>Delete all groups</source>
        <translation>删除所有组</translation>
    </message>
    <message>
        <source>Delete selected sub group</source>
        <translation>删除所选子组</translation>
    </message>
    <message>
        <source>Delete all sub group</source>
        <translation>删除所有子组</translation>
    </message>
    <message>
        <source>Printing the groups is not available yet</source>
        <translation>暂不支持打印分组</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>数据已发送到网络</translation>
    </message>
</context>
<context>
    <name>GroupsForm.ui</name>
    <message>
        <source>Copy from run</source>
        <translation>从轮次复制</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>From Bib</source>
        <translation>起始号码</translation>
    </message>
    <message>
        <source>To Bib</source>
        <translation>结束号码</translation>
    </message>
</context>
<context>
    <name>HandleEvents</name>
    <message>
        <source>%1 is not synchronized!</source>
        <translation>%1 未同步！</translation>
    </message>
    <message>
        <source>This frequency could be busy. Please find another frequency</source>
        <translation>该频率可能已被占用，请另选频率</translation>
    </message>
</context>
<context>
    <name>HardwareToggles</name>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>打印机已启用</translation>
    </message>
    <message>
        <source>Recharge enabled</source>
        <translation>充电已启用</translation>
    </message>
    <message>
        <source>Touch point visualize enabled</source>
        <translation>显示触摸点</translation>
    </message>
    <message>
        <source>GPU active</source>
        <translation>GPU 已启用</translation>
    </message>
</context>
<context>
    <name>HippodromeSequence</name>
    <message>
        <source>Add Sequence</source>
        <translation>添加序列</translation>
    </message>
    <message>
        <source>Remove Sequence</source>
        <translation>删除序列</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>添加项</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>删除项</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>输入时间出错</translation>
    </message>
    <message>
        <source>Insert the code</source>
        <translation>输入代码</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>赛马场序列</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Total distance [m]</source>
        <translation>总距离 [m]</translation>
    </message>
    <message>
        <source>LAP #</source>
        <translation>圈 #</translation>
    </message>
    <message>
        <source>CHANNEL</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>FROM</source>
        <translation>从</translation>
    </message>
    <message>
        <source>TO</source>
        <translation>到</translation>
    </message>
    <message>
        <source>DISTANCE FROM STOP</source>
        <translation>距 STOP 距离</translation>
    </message>
</context>
<context>
    <name>ImportExport</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>暂不可用</translation>
    </message>
    <message>
        <source>Type the path of the file</source>
        <translation>请输入文件路径</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM</name>
    <message>
        <source>DB pool already open</source>
        <translation>数据库连接池已打开</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::BaseDal</name>
    <message>
        <source>No row of table %1 has the key %2</source>
        <translation>表 %1 中没有键为 %2 的行</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::EventsDal</name>
    <message>
        <source>Entity not found</source>
        <translation>未找到实体</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::NextTosDal</name>
    <message>
        <source>No next-to entry to place</source>
        <translation>没有可放置的待出发条目</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RacesFileSystemDal</name>
    <message>
        <source>The race database in use is not deleted: %1</source>
        <translation>正在使用的比赛数据库不会被删除：%1</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::RawEventsDal</name>
    <message>
        <source>No raw event has the key %1</source>
        <translation>没有键为 %1 的原始事件</translation>
    </message>
    <message>
        <source>No raw-event database is named</source>
        <translation>未指定原始事件数据库</translation>
    </message>
    <message>
        <source>The raw-event database script &quot;%1&quot; cannot be read</source>
        <translation>无法读取原始事件数据库脚本 &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::Dal_QxORM::SettingsDal</name>
    <message>
        <source>Setting %1 (%2) has no race</source>
        <translation>设置 %1 (%2) 不属于任何比赛</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Application</name>
    <message>
        <source>Radio %1 in low battery</source>
        <translation>无线 %1 电量低</translation>
    </message>
    <message>
        <source>!!!ATTENTION Radio %1 INTERRUPTED!!</source>
        <translation>!!!注意 无线 %1 已中断!!</translation>
    </message>
    <message>
        <source>Line  Start</source>
        <translation>线路 起点  </translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>线路 圈    </translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>线路 终点  </translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>线路 辅助  </translation>
    </message>
    <message>
        <source>Key   Start</source>
        <translation>按键 起点  </translation>
    </message>
    <message>
        <source>Key   Lap  </source>
        <translation>按键 圈    </translation>
    </message>
    <message>
        <source>Key   Stop </source>
        <translation>按键 终点  </translation>
    </message>
    <message>
        <source>Key   Aux  </source>
        <translation>按键 辅助  </translation>
    </message>
    <message>
        <source>Auto  Start</source>
        <translation>自动 起点  </translation>
    </message>
    <message>
        <source>Keyb. Start</source>
        <translation>键盘 起点  </translation>
    </message>
    <message>
        <source>Keyb. Lap  </source>
        <translation>键盘 圈    </translation>
    </message>
    <message>
        <source>Keyb. Stop </source>
        <translation>键盘 终点  </translation>
    </message>
    <message>
        <source>The system will reboot. Continue?</source>
        <translation>系统将重新启动。是否继续？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>The system has not been synchronized
Do you want synchronize now?</source>
        <translation>系统尚未同步
是否立即同步？</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation type="vanished">单人出发</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation type="vanished">分组出发</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation type="vanished">PC在线</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation type="vanished">简易秒表</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation type="vanished">平行回转</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation type="vanished">双计时器</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation type="vanished">场地障碍赛</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation type="vanished">游泳</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation type="vanished">训练灯</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation type="vanished">老爷车</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>老爷车训练</translation>
    </message>
    <message>
        <source>The running race could not be closed</source>
        <translation>无法关闭当前比赛</translation>
    </message>
    <message>
        <source>The race did not finish closing</source>
        <translation>比赛未能完成关闭</translation>
    </message>
    <message>
        <source>Export failed: the race database could not be prepared</source>
        <translation>导出失败：无法准备比赛数据库</translation>
    </message>
    <message>
        <source>Import refused: %1</source>
        <translation>导入被拒绝：%1</translation>
    </message>
    <message>
        <source>The file holds no race</source>
        <translation>文件中没有比赛</translation>
    </message>
    <message>
        <source>The race database cannot be opened</source>
        <translation>无法打开比赛数据库</translation>
    </message>
    <message>
        <source>Error to load database</source>
        <translation>加载数据库出错</translation>
    </message>
    <message>
        <source>The race database could not be created</source>
        <translation>无法创建比赛数据库</translation>
    </message>
    <message>
        <source>No new race is being created</source>
        <translation>当前没有正在创建的新比赛</translation>
    </message>
    <message>
        <source>Insert the race name</source>
        <translation>请输入比赛名称</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>日期输入错误</translation>
    </message>
    <message>
        <source>The race could not be created</source>
        <translation>无法创建比赛</translation>
    </message>
    <message>
        <source>The race is not in the list</source>
        <translation>比赛不在列表中</translation>
    </message>
    <message>
        <source>The race database in use is not deleted</source>
        <translation>正在使用的比赛数据库不会被删除</translation>
    </message>
    <message>
        <source>The race file could not be deleted</source>
        <translation>无法删除比赛文件</translation>
    </message>
    <message>
        <source>Race open: %1</source>
        <translation>已打开比赛：%1</translation>
    </message>
    <message>
        <source>The last race could not be reopened</source>
        <translation>无法重新打开上次的比赛</translation>
    </message>
    <message>
        <source>Race recovered: %1 waiting impulses filed again</source>
        <translation>比赛已恢复：%1 个等待中的脉冲已重新登记</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::AvailableDisplayboards</name>
    <message>
        <source>L</source>
        <comment>Lap</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>N</source>
        <comment>Number</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>WINNER</source>
        <translation>WINNER</translation>
    </message>
    <message>
        <source>Name TimeG %c Track</source>
        <translation>%c 赛道 姓名 时间G</translation>
    </message>
    <message>
        <source>Graphic Time</source>
        <translation>图形时间</translation>
    </message>
    <message>
        <source>(Graphic %s Track)</source>
        <translation>（图形 %s 赛道）</translation>
    </message>
    <message>
        <source>(Graphic)</source>
        <translation>（图形）</translation>
    </message>
    <message>
        <source>Deleted  </source>
        <translation>已删除      </translation>
    </message>
    <message>
        <source>Points</source>
        <translation>积分</translation>
    </message>
    <message>
        <source>Rank Lane Time</source>
        <translation>名次泳道时间</translation>
    </message>
    <message>
        <source>Rank Num Time</source>
        <translation>名次号码时间</translation>
    </message>
    <message>
        <source>R 123 L 45678</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R 123 L 45678</translation>
    </message>
    <message>
        <source>R 123 N 45678</source>
        <comment>Ranking &amp; Number</comment>
        <translation>R 123 N 45678</translation>
    </message>
    <message>
        <source>Rank Lane Name TimeG2</source>
        <translation>名次 泳道 姓名 时间G2</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG2</source>
        <translation>名次 号码 姓名 时间G2</translation>
    </message>
    <message>
        <source>Rank Lane Name TimeG</source>
        <translation>名次 泳道 姓名 时间G</translation>
    </message>
    <message>
        <source>Rank Num Name TimeG</source>
        <translation>名次 号码 姓名 时间G</translation>
    </message>
    <message>
        <source>R 123 L 45678 %s</source>
        <translation>R 123 L 45678 %s</translation>
    </message>
    <message>
        <source>R 123 N 45678 %s</source>
        <translation>R 123 N 45678 %s</translation>
    </message>
    <message>
        <source>Name   (Graphic2)</source>
        <translation>姓名   （图形2）</translation>
    </message>
    <message>
        <source>Name   (Graphic)</source>
        <translation>姓名   （图形）</translation>
    </message>
    <message>
        <source>Time G</source>
        <translation>时间 G</translation>
    </message>
    <message>
        <source>Time G2</source>
        <translation>时间 G2</translation>
    </message>
    <message>
        <source>Time %c Track</source>
        <translation>%c 赛道时间</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Split Lap</source>
        <translation>时间 分段 圈</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Time</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>Split and Lap</source>
        <translation>分段和圈</translation>
    </message>
    <message>
        <source>T </source>
        <comment>Time</comment>
        <translation>T </translation>
    </message>
    <message>
        <source>S</source>
        <comment>Split</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>G</source>
        <comment>Gap</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>Name Time</source>
        <translation>姓名 时间</translation>
    </message>
    <message>
        <source>Name %c</source>
        <translation>姓名 %c</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Average Speed &amp; Lap Speed</source>
        <translation>平均速度和圈速度</translation>
    </message>
    <message>
        <source>SAv</source>
        <comment>Average speed</comment>
        <translation>SAv</translation>
    </message>
    <message>
        <source>SLap</source>
        <comment>Lap speed</comment>
        <translation>SLap</translation>
    </message>
    <message>
        <source>%c &amp; %c &amp; Gap</source>
        <translation>%c &amp; %c &amp; 差距</translation>
    </message>
    <message>
        <source>T %s</source>
        <comment>Tempo</comment>
        <translation>T %s</translation>
    </message>
    <message>
        <source>%c&amp;%c&amp;Gap</source>
        <translation>%c&amp;%c&amp;差距</translation>
    </message>
    <message>
        <source>Rank Lane Name Gap Time</source>
        <translation>Rank Lane Name Gap Time</translation>
    </message>
    <message>
        <source>Rank Num Name Gap Time</source>
        <translation>Rank Num Name Gap Time</translation>
    </message>
    <message>
        <source>Rank Lane Gap Time</source>
        <translation>Rank Lane Gap Time</translation>
    </message>
    <message>
        <source>Rank Num Gap Time</source>
        <translation>Rank Num Gap Time</translation>
    </message>
    <message>
        <source>R 123 Num/Gap</source>
        <translation>R 123 Num/Gap</translation>
    </message>
    <message>
        <source>R 123 Lane/Gap</source>
        <translation>R 123 Lane/Gap</translation>
    </message>
    <message>
        <source>Name (Graphic)</source>
        <translation>姓名（图形）</translation>
    </message>
    <message>
        <source>Num Name Time R&amp;B</source>
        <translation>Num Name Time R&amp;B</translation>
    </message>
    <message>
        <source>Number Name %c  Number Name %c</source>
        <translation>Number Name %c  Number Name %c</translation>
    </message>
    <message>
        <source> Winner  </source>
        <translation> 获胜者  </translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>SAMETIME</translation>
    </message>
    <message>
        <source>Lap %c&amp;%c track</source>
        <translation>Lap %c&amp;%c track</translation>
    </message>
    <message>
        <source>Lap %5.5s Track &amp; Lap %5.5s Track</source>
        <translation>Lap %5.5s Track &amp; Lap %5.5s Track</translation>
    </message>
    <message>
        <source>Name Time G %c&amp;%c</source>
        <translation>姓名 时间 G %c&amp;%c</translation>
    </message>
    <message>
        <source>Name %c &amp; Name %c</source>
        <translation>姓名 %c &amp; 姓名 %c</translation>
    </message>
    <message>
        <source>Name %s &amp; %s</source>
        <translation>姓名 %s &amp; %s</translation>
    </message>
    <message>
        <source>Time G %c &amp; %c</source>
        <translation>时间 G %c &amp; %c</translation>
    </message>
    <message>
        <source>L%-2u</source>
        <comment>Lap</comment>
        <translation>L%-2u</translation>
    </message>
    <message>
        <source>LAP %c &amp; %c</source>
        <translation>圈 %c &amp; %c</translation>
    </message>
    <message>
        <source>Num TimeG %c Track</source>
        <translation>%c 赛道 号码 时间G</translation>
    </message>
    <message>
        <source>Num %c</source>
        <translation>号码 %c</translation>
    </message>
    <message>
        <source>%c Track|%c Track</source>
        <translation>%c 赛道|%c 赛道</translation>
    </message>
    <message>
        <source>Time Lane %u-%u</source>
        <translation>时间 泳道 %u-%u</translation>
    </message>
    <message>
        <source>Lane%u  - Lane%u</source>
        <translation>泳道%u  - 泳道%u</translation>
    </message>
    <message>
        <source>Track N. %c|Track N. %c</source>
        <translation>%c 赛道 号码|%c 赛道 号码</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Track Name %c</source>
        <translation>%c 赛道 姓名</translation>
    </message>
    <message>
        <source>Track Name %c|Track Name %c</source>
        <translation>%c 赛道 姓名|%c 赛道 姓名</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>组名</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Best time</source>
        <translation>最佳时间</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Lap counter</source>
        <translation>圈数计数</translation>
    </message>
    <message>
        <source>Lap 1234</source>
        <translation>圈 1234</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>分段</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Time Penalty G</source>
        <translation>时间 罚分 G</translation>
    </message>
    <message>
        <source>Time Pen. (Graphic)</source>
        <translation>时间 罚分 (图形)</translation>
    </message>
    <message>
        <source>P.</source>
        <comment>Penalty</comment>
        <translation>罚</translation>
    </message>
    <message>
        <source>Pen.</source>
        <comment>Penalty</comment>
        <translation>罚分</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> 淘汰</translation>
    </message>
    <message>
        <source>Time + Last Arrived</source>
        <translation>时间 + 最后到达</translation>
    </message>
    <message>
        <source>R N Time Name + Last Arrived</source>
        <translation>R N 时间 姓名 + 最后到达</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s 姓名</translation>
    </message>
    <message>
        <source>R 123 Lane/Gap %s</source>
        <translation>R 123 泳道/差距 %s</translation>
    </message>
    <message>
        <source>R 123 Num/Gap %s</source>
        <translation>R 123 号码/差距 %s</translation>
    </message>
    <message>
        <source>Name  (Graphic) </source>
        <translation>姓名 (图形)         </translation>
    </message>
    <message>
        <source>Num Rider/Horse </source>
        <translation>号码 骑手/马匹        </translation>
    </message>
    <message>
        <source>Horse Name            Rank</source>
        <translation>马匹名称                  名次</translation>
    </message>
    <message>
        <source>Number Rider Name</source>
        <translation>号码 骑手姓名</translation>
    </message>
    <message>
        <source>Rn</source>
        <comment>Ranking</comment>
        <translation>名次</translation>
    </message>
    <message>
        <source>Horse Name</source>
        <translation>马匹名称</translation>
    </message>
    <message>
        <source>Rider Name</source>
        <translation>骑手姓名</translation>
    </message>
    <message>
        <source>Athlete Name</source>
        <translation>运动员姓名</translation>
    </message>
    <message>
        <source>Name Best time</source>
        <translation>姓名 最佳时间</translation>
    </message>
    <message>
        <source>Pts</source>
        <comment>Points</comment>
        <translation>积分</translation>
    </message>
    <message>
        <source>Pen</source>
        <comment>Penalties</comment>
        <translation>罚分</translation>
    </message>
    <message>
        <source>Num Time Penalty G</source>
        <translation>号码 时间 罚分 G</translation>
    </message>
    <message>
        <source>Number Time Pen. (Graphic)</source>
        <translation>号码 时间 罚分 (图形)</translation>
    </message>
    <message>
        <source>Num Time G Penalty</source>
        <translation>号码 时间 G 罚分</translation>
    </message>
    <message>
        <source>Number Time(Graphic) Pen.</source>
        <translation>号码 时间(图形) 罚分</translation>
    </message>
    <message>
        <source>N123 4.5678 P45.67</source>
        <translation>N123 4.5678 P45.67</translation>
    </message>
    <message>
        <source>N123 34.567 P45.67</source>
        <translation>N123 34.567 P45.67</translation>
    </message>
    <message>
        <source>N123 345.67 P45.67</source>
        <translation>N123 345.67 P45.67</translation>
    </message>
    <message>
        <source>N123 2345.6 P45.67</source>
        <translation>N123 2345.6 P45.67</translation>
    </message>
    <message>
        <source>N123 123456 P45.67</source>
        <translation>N123 123456 P45.67</translation>
    </message>
    <message>
        <source>Num Time Point</source>
        <translation>号码 时间 积分</translation>
    </message>
    <message>
        <source>Num Time + Rank</source>
        <translation>号码 时间+名次</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>罚分</translation>
    </message>
    <message>
        <source>Pen Num Time</source>
        <translation>罚分 号码 时间</translation>
    </message>
    <message>
        <source>P 123 N 45678</source>
        <comment>Penalty &amp; Number</comment>
        <translation>P 123 N 45678</translation>
    </message>
    <message>
        <source>Rider/Horse Name</source>
        <translation>骑手/马匹名称</translation>
    </message>
    <message>
        <source>Horse Name Rank</source>
        <translation>马匹名称 名次</translation>
    </message>
    <message>
        <source>Lane Time</source>
        <translation>泳道 时间</translation>
    </message>
    <message>
        <source>%2.1d %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>%2.1d %s</translation>
    </message>
    <message>
        <source>LLane RRank Time</source>
        <translation>L泳道 R名次 时间</translation>
    </message>
    <message>
        <source>L12 R%2.1d  %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L12 R%2.1d  %s</translation>
    </message>
    <message>
        <source>Lane Rank Time Name</source>
        <translation>泳道 名次 时间 姓名</translation>
    </message>
    <message>
        <source>L%2.1d R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1d R34 %s 姓名</translation>
    </message>
    <message>
        <source>Lane%2.1u Rank Time Name</source>
        <translation>泳道%2.1u 名次 时间 姓名</translation>
    </message>
    <message>
        <source>Lane%2.1u RRank Time</source>
        <translation>泳道%2.1u R名次 时间</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s Name</source>
        <translation>泳道%2.1u R34 %s 姓名</translation>
    </message>
    <message>
        <source>Lane%2.1u R34 %s</source>
        <translation>泳道%2.1u R34 %s</translation>
    </message>
    <message>
        <source>R%2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%2.1u 泳道 时间 姓名</translation>
    </message>
    <message>
        <source>R%2.1u LLane Time</source>
        <comment>Ranking</comment>
        <translation>R%2.1u L泳道 时间</translation>
    </message>
    <message>
        <source>R%2.1u L34 %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 %s 姓名</translation>
    </message>
    <message>
        <source>R%2.1u L34  %s Name</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34  %s 姓名</translation>
    </message>
    <message>
        <source>R%2.1u L34 %s</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 %s</translation>
    </message>
    <message>
        <source>R%2.1u L34  %s</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34  %s</translation>
    </message>
    <message>
        <source>L%1.1u-%-2.1u Rank Time</source>
        <comment>Lane</comment>
        <translation>L%1.1u-%-2.1u 名次 时间</translation>
    </message>
    <message>
        <source>L%1.1u-%-2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%1.1u-%-2.1u 名次 时间 姓名</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s</translation>
    </message>
    <message>
        <source>L%2.1u R34 %s Name</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 %s 姓名</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time</source>
        <comment>Lane</comment>
        <translation>L%2.1u R名次 时间</translation>
    </message>
    <message>
        <source>L%2.1u Rank Time Name</source>
        <comment>Lane</comment>
        <translation>L%2.1u 名次 时间 姓名</translation>
    </message>
    <message>
        <source>L%2.1u R34 Time</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R34 时间</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u 泳道 时间</translation>
    </message>
    <message>
        <source>R%1.1u-%-2.1u Lane Time Name</source>
        <comment>Ranking</comment>
        <translation>R%1.1u-%-2.1u 泳道 时间 姓名</translation>
    </message>
    <message>
        <source>Ranking %1.1u-%-2.1u</source>
        <translation>排名 %1.1u-%-2.1u</translation>
    </message>
    <message>
        <source>R%2.1u L34 Time</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L34 时间</translation>
    </message>
    <message>
        <source>L%2.1u RRank Time  </source>
        <comment>Lane</comment>
        <translation>L%2.1u R名次 时间  </translation>
    </message>
    <message>
        <source>L%2.1u  R12      </source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u  R12      </translation>
    </message>
    <message>
        <source>L%2.1u R12</source>
        <comment>Lane &amp; Ranking</comment>
        <translation>L%2.1u R12</translation>
    </message>
    <message>
        <source>R%2.1u L12</source>
        <comment>Ranking &amp; Lane</comment>
        <translation>R%2.1u L12</translation>
    </message>
    <message>
        <source>Running Time</source>
        <translation>实时计时</translation>
    </message>
    <message>
        <source>Num Rank Pen Time</source>
        <translation>号码 名次 罚分 时间</translation>
    </message>
    <message>
        <source>Gap + Running + Gap</source>
        <translation>差距 + 实时 + 差距</translation>
    </message>
    <message>
        <source>Running time %c</source>
        <translation>实时计时 %c</translation>
    </message>
    <message>
        <source>Rank Num Time %c</source>
        <translation>名次 号码 时间 %c</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>差距</translation>
    </message>
    <message>
        <source>nRank Num Time Name</source>
        <translation>n名次 号码 时间 姓名</translation>
    </message>
    <message>
        <source>nRank Lane Time</source>
        <translation>n名次 泳道 时间</translation>
    </message>
    <message>
        <source>nRank Num Time</source>
        <translation>n名次 号码 时间</translation>
    </message>
    <message>
        <source>123 12345 %s Name</source>
        <translation>123 12345 %s 姓名</translation>
    </message>
    <message>
        <source>123 12345 %s</source>
        <translation>123 12345 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>输入名次</translation>
    </message>
    <message>
        <source>%3u Num Time Name</source>
        <translation>%3u 号码 时间 姓名</translation>
    </message>
    <message>
        <source>%3u Lane Time</source>
        <translation>%3u 泳道 时间</translation>
    </message>
    <message>
        <source>%3u Num Time</source>
        <translation>%3u 号码 时间</translation>
    </message>
    <message>
        <source>Rolling rank from n (1 Pos)</source>
        <translation>从第n名滚动排名 (1位)</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s Name</source>
        <translation>从第n名滚动 23456 %s 姓名</translation>
    </message>
    <message>
        <source>Rolling rank from n 23456 %s</source>
        <translation>从第n名滚动 23456 %s</translation>
    </message>
    <message>
        <source>Insert from position</source>
        <translation>输入起始名次</translation>
    </message>
    <message>
        <source>Rolling rank from %u (1 Pos)</source>
        <translation>从第%u名滚动排名 (1位)</translation>
    </message>
    <message>
        <source>Last n Arrived</source>
        <translation>最后 n 名到达</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>Last %1 Arrived</source>
        <translation>最后 %1 名到达</translation>
    </message>
    <message>
        <source>Graphic Gap</source>
        <translation>图形差距</translation>
    </message>
    <message>
        <source>(Graphic Gap)</source>
        <translation>(图形差距)</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::BTDevices</name>
    <message>
        <source>Error to send command</source>
        <translation>发送命令出错</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DBValidation</name>
    <message>
        <source>The file cannot be opened</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>The file is not a race database</source>
        <translation>该文件不是比赛数据库</translation>
    </message>
    <message>
        <source>The race database file is damaged</source>
        <translation>比赛数据库文件已损坏</translation>
    </message>
    <message>
        <source>The race database file cannot be prepared</source>
        <translation>无法准备比赛数据库文件</translation>
    </message>
    <message>
        <source>The file cannot be copied</source>
        <translation>无法复制文件</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>The race database file took too long to check</source>
        <translation>比赛数据库文件检查超时</translation>
    </message>
    <message>
        <source>The race database has no known schema version</source>
        <translation>比赛数据库的架构版本未知</translation>
    </message>
    <message>
        <source>The race database is of schema version %1, newer than this program knows</source>
        <translation>比赛数据库的架构版本为 %1，高于本程序支持的版本</translation>
    </message>
    <message>
        <source>The race database holds tables, indexes, triggers or views this program does not make</source>
        <translation>比赛数据库包含本程序不会创建的表、索引、触发器或视图</translation>
    </message>
    <message>
        <source>Preparing the race database file</source>
        <translation>正在准备比赛数据库文件</translation>
    </message>
    <message>
        <source>Copying the race database file</source>
        <translation>正在复制比赛数据库文件</translation>
    </message>
    <message>
        <source>Checking the race database file</source>
        <translation>正在检查比赛数据库文件</translation>
    </message>
    <message>
        <source>The race database declares columns other than this program does: %1</source>
        <translation>比赛数据库声明的列与本程序不同：%1</translation>
    </message>
    <message>
        <source>The race database file is damaged: %1</source>
        <translation>比赛数据库文件已损坏：%1</translation>
    </message>
    <message>
        <source>The race database file is damaged: rows of %1 refer to rows of %2 that do not exist</source>
        <translation>比赛数据库文件已损坏：%1 中的行引用了 %2 中不存在的行</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DateTime</name>
    <message>
        <source>Day</source>
        <translation>天</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>天</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DualTimerItemsListModelEx</name>
    <message>
        <source>R</source>
        <comment>Red</comment>
        <translation>红</translation>
    </message>
    <message>
        <source>B</source>
        <comment>Blue</comment>
        <translation>蓝</translation>
    </message>
    <message>
        <source>W</source>
        <comment>White</comment>
        <translation>白</translation>
    </message>
    <message>
        <source>G</source>
        <comment>Green</comment>
        <translation>绿</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>Yellow</comment>
        <translation>黄</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::DualTimerThread</name>
    <message>
        <source>Couple A</source>
        <translation>A 组</translation>
    </message>
    <message>
        <source>Couple B</source>
        <translation>B 组</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>比赛成绩</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>同时</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>获胜 %s N%u</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>被取消资格的运动员</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>%s 因对手取消资格获胜</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>计时器就绪</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>上一轮成绩</translation>
    </message>
    <message>
        <source>GAP %-6.6s</source>
        <translation>GAP %-6.6s</translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>ASpe</translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>LSpe</translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>RSpe</translation>
    </message>
    <message>
        <source>Max gap %s overflow</source>
        <translation>最大差距 %s 溢出</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>STOP %s 已取消!</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>本轮时间  </translation>
    </message>
    <message>
        <source>Run result</source>
        <translation>本轮成绩</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>删除 %1</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u 已删除</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not deleted</source>
        <translation>比赛文件拒绝了该操作：N%1 未删除</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>将 %1 设为未到达</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u 未到达</translation>
    </message>
    <message>
        <source>The race file refused it: N%1 not set not arrived</source>
        <translation>比赛文件拒绝了该操作：N%1 未设为未到达</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>作废 STOP %1</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>LAP%u %s 已取消!</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>作废 START %1</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>START %s 已取消!</translation>
    </message>
    <message>
        <source>The race file refused it: the passage of N%1 is not annulled</source>
        <translation>比赛文件拒绝了该操作：N%1 的通过记录未取消</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>号码已被使用</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>注意：数据将被删除！</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Run</comment>
        <translation>轮</translation>
    </message>
    <message>
        <source>N%u %s</source>
        <translation>N%u %s</translation>
    </message>
    <message>
        <source>Number already exists</source>
        <translation>号码已存在</translation>
    </message>
    <message>
        <source>Change bib number %1 to %2</source>
        <translation>将号码布 %1 改为 %2</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>号码已存在，替换它</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>号码布 %1 仅部分更改：比赛文件拒绝了其余部分；请检查其事件</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>号码布 %1 未更改：比赛文件拒绝了该更改</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>号码布 %1 未更改：赛道已在此期间改变</translation>
    </message>
    <message>
        <source>Substitute events</source>
        <translation>替换事件</translation>
    </message>
    <message>
        <source>Add event</source>
        <translation>添加事件</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>作废轮次时间</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>比赛已作废！</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>确认结果</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::EventsListModelEx</name>
    <message>
        <source>Number already exists, continue anyway</source>
        <translation>号码已存在，仍然继续</translation>
    </message>
    <message>
        <source>N %u %s &gt;&gt;&gt; STOP</source>
        <comment>Number</comment>
        <translation>号码 %u %s &gt;&gt;&gt; 终点</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>输入出发时间</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>START</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>The race closed while its events were being loaded</source>
        <translation>比赛在加载事件时被关闭</translation>
    </message>
    <message>
        <source>ERROR: event not stored</source>
        <translation>错误：事件未保存</translation>
    </message>
    <message>
        <source>ERROR: &quot;%1&quot; is not valid</source>
        <translation>错误：&quot;%1&quot; 无效</translation>
    </message>
    <message>
        <source> T.Corr.  </source>
        <translation> 时间修正 </translation>
    </message>
    <message>
        <source> Points   </source>
        <translation> 罚分     </translation>
    </message>
    <message>
        <source> Penalty  </source>
        <translation> 罚时     </translation>
    </message>
    <message>
        <source>Annul all start events of this group</source>
        <translation>作废该组的所有起点事件</translation>
    </message>
    <message>
        <source>Annul N.%1 %2</source>
        <translation>作废 %1 号 %2</translation>
    </message>
    <message>
        <source>Annul %1</source>
        <translation>作废 %1</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Annul previous %1 (%2)</source>
        <translation>作废上一个 %1 (%2)</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>%1 已存在！</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>注意：内存中已有终点。删除终点</translation>
    </message>
    <message>
        <source>ATTENTION: %1 already present in memory. Delete %1</source>
        <translation>注意：内存中已有%1。删除%1</translation>
    </message>
    <message>
        <source>N%1 R%2 is qualified</source>
        <translation>%1号 第%2轮 资格有效</translation>
    </message>
    <message>
        <source>N%1 R%2 is disqualified</source>
        <translation>%1号 第%2轮 取消资格</translation>
    </message>
    <message>
        <source>Insert new date</source>
        <translation>输入新日期</translation>
    </message>
    <message>
        <source>Insert new run</source>
        <translation>输入新轮次</translation>
    </message>
    <message>
        <source>Other events exist for N.%1. Change run from %2 to %3</source>
        <translation>%1 号还有其他事件。将轮次从 %2 改为 %3</translation>
    </message>
    <message>
        <source>Insert new number</source>
        <translation>输入新号码</translation>
    </message>
    <message>
        <source>Annul source event</source>
        <translation>作废源事件</translation>
    </message>
    <message>
        <source>Lane %1 exists, substitute</source>
        <translation>泳道 %1 已存在，替换</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Excel</name>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组别</translation>
    </message>
    <message>
        <source>F</source>
        <comment>Forerunner</comment>
        <translation>F</translation>
    </message>
    <message>
        <source>ANN</source>
        <comment>ANNULLED</comment>
        <translation>ANN</translation>
    </message>
    <message>
        <source>DNF</source>
        <comment>DID NOT FINISHED</comment>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>SKL</source>
        <comment>Skipped lap</comment>
        <translation>SKL</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>DEL</source>
        <comment>DELETED</comment>
        <translation>DEL</translation>
    </message>
    <message>
        <source>Is header present?</source>
        <translation>是否有标题行？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Num</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>Surame</source>
        <translation>姓</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>组名</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>罚时</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>差距</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Missed Gate</source>
        <translation>漏门</translation>
    </message>
    <message>
        <source>Air temperature</source>
        <translation>气温</translation>
    </message>
    <message>
        <source>Snow temperature</source>
        <translation>雪温</translation>
    </message>
    <message>
        <source>Dewpoint</source>
        <translation>露点</translation>
    </message>
    <message>
        <source>Wind speed</source>
        <translation>风速</translation>
    </message>
    <message>
        <source>Wind direction</source>
        <translation>风向</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>气压</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Lap Rank</source>
        <translation>圈名次</translation>
    </message>
    <message>
        <source>Lap Gap</source>
        <translation>圈差距</translation>
    </message>
    <message>
        <source>Reference T.</source>
        <translation>参考时间</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>分段</translation>
    </message>
    <message>
        <source>Split Rank</source>
        <translation>分段名次</translation>
    </message>
    <message>
        <source>Split Gap</source>
        <translation>分段差距</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>平均速度</translation>
    </message>
    <message>
        <source>Avg Lap Speed</source>
        <translation>平均圈速</translation>
    </message>
    <message>
        <source>Radio Speed</source>
        <translation>无线测速</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>成绩</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FileSystemProxyModel</name>
    <message>
        <source>QivPro Configurations Folder</source>
        <translation>QivPro 配置文件夹</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>U 盘</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::FunctionDisplayboard</name>
    <message>
        <source>Forerunner</source>
        <translation>前导员</translation>
    </message>
    <message>
        <source> Elim.</source>
        <translation> 淘汰</translation>
    </message>
    <message>
        <source>Eliminated</source>
        <translation>已淘汰</translation>
    </message>
    <message>
        <source>P</source>
        <comment>Penalty</comment>
        <translation>P</translation>
    </message>
    <message>
        <source> -1 lap  </source>
        <translation> -1 lap  </translation>
    </message>
    <message>
        <source>-1 lap  </source>
        <translation>-1 lap  </translation>
    </message>
    <message>
        <source> -%1d laps </source>
        <translation> -%1d laps </translation>
    </message>
    <message>
        <source>-%1d laps </source>
        <translation>-%1d laps </translation>
    </message>
    <message>
        <source>R</source>
        <comment>Rank</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lap</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lane</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>N</source>
        <comment>Number</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>n/n+1 Rank Lane Time Name</source>
        <translation>n/n+1 名次 泳道 时间 姓名</translation>
    </message>
    <message>
        <source>n/n+1 Rank Lane Time</source>
        <translation>n/n+1 名次 泳道 时间</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time Name</source>
        <translation>n/n+1 名次 号码 时间 姓名</translation>
    </message>
    <message>
        <source>n/n+1 Rank Num Time</source>
        <translation>n/n+1 名次 号码 时间</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u 泳道 时间 姓名</translation>
    </message>
    <message>
        <source>%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u 泳道 时间</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u 号码 时间 姓名</translation>
    </message>
    <message>
        <source>%u&amp;%u Num Time</source>
        <translation>%u&amp;%u 号码 时间</translation>
    </message>
    <message>
        <source>nRank 123 %s Name</source>
        <translation>n名次 123 %s 姓名</translation>
    </message>
    <message>
        <source>nRank 123 %s</source>
        <translation>n名次 123 %s</translation>
    </message>
    <message>
        <source>%u 123 %s Name</source>
        <translation>%u 123 %s 姓名</translation>
    </message>
    <message>
        <source>%u 123 %s</source>
        <translation>%u 123 %s</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s Name</source>
        <translation>n+1名次 123 %s 姓名</translation>
    </message>
    <message>
        <source>n+1Rank 123 %s</source>
        <translation>n+1名次 123 %s</translation>
    </message>
    <message>
        <source>Insert the position</source>
        <translation>输入名次</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time Name</source>
        <translation>n/n+1/n+2 名次 泳道 时间 姓名</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Lane Time</source>
        <translation>n/n+1/n+2 名次 泳道 时间</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time Name</source>
        <translation>n/n+1/n+2 名次 号码 时间 姓名</translation>
    </message>
    <message>
        <source>n/n+1/n+2 Rank Num Time</source>
        <translation>n/n+1/n+2 名次 号码 时间</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time Name</source>
        <translation>%u&amp;%u&amp;%u 泳道 时间 姓名</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Lane Time</source>
        <translation>%u&amp;%u&amp;%u 泳道 时间</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time Name</source>
        <translation>%u&amp;%u&amp;%u 号码 时间 姓名</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Time</source>
        <translation>%u&amp;%u&amp;%u 号码 时间</translation>
    </message>
    <message>
        <source>n 123 %s Name</source>
        <translation>n 123 %s 姓名</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Start list</source>
        <translation>%u&amp;%u&amp;%u 出发名单</translation>
    </message>
    <message>
        <source>Start list</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>%u&amp;%u&amp;%u Num Name</source>
        <translation>%u&amp;%u&amp;%u 号码 姓名</translation>
    </message>
    <message>
        <source>R-- L--- </source>
        <comment>Rank &amp; Lane</comment>
        <translation>R-- L--- </translation>
    </message>
    <message>
        <source>R-- N--- </source>
        <comment>Rank &amp; Number</comment>
        <translation>R-- N--- </translation>
    </message>
    <message>
        <source>N %4u R %3u</source>
        <comment>Number &amp; Ranking</comment>
        <translation>N %4u R %3u</translation>
    </message>
    <message>
        <source>N %4u R    </source>
        <comment>Number &amp; Ranking</comment>
        <translation>N %4u R    </translation>
    </message>
    <message>
        <source>%s P%c%3lld</source>
        <comment>Penalty</comment>
        <translation>%s P%c%3lld</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>SAMETIME</translation>
    </message>
    <message>
        <source> Winner  </source>
        <translation> 获胜者  </translation>
    </message>
    <message>
        <source>R%u %s</source>
        <comment>Ranking</comment>
        <translation>R%u %s</translation>
    </message>
    <message>
        <source>%dN%3lldR%01lldT%3lld</source>
        <comment>Number &amp; Ranking &amp; Time</comment>
        <translation>%dN%3lldR%01lldT%3lld</translation>
    </message>
    <message>
        <source>%dN%3lld %s</source>
        <comment>Number</comment>
        <translation>%dN%3lld %s</translation>
    </message>
    <message>
        <source>%dN%2lld %s</source>
        <comment>Number</comment>
        <translation>%dN%2lld %s</translation>
    </message>
    <message>
        <source>%dN   %s</source>
        <comment>Number</comment>
        <translation>%dN   %s</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::GPS</name>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::GroupsListModelEx</name>
    <message>
        <source>Group </source>
        <translation>组 </translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::InputBox</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::InputComboBox</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::LapThread</name>
    <message>
        <source>G</source>
        <extracomment>Lap generic</extracomment>
        <translation>通用</translation>
    </message>
    <message>
        <source>Lap number overflow !!!!</source>
        <translation>圈数超出上限！！！</translation>
    </message>
    <message>
        <source>N.%u not running!</source>
        <translation>%u 号不在比赛中！</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Modem</name>
    <message>
        <source>SMS NOT SENT</source>
        <translation>短信未发送</translation>
    </message>
    <message>
        <source>MODEM DISCONNECTED</source>
        <translation>调制解调器已断开</translation>
    </message>
    <message>
        <source>MODEM: %1</source>
        <translation>调制解调器: %1</translation>
    </message>
    <message>
        <source>DISCONNECTED</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>RECALLED</source>
        <translation>已回拨</translation>
    </message>
    <message>
        <source>Sending %1:</source>
        <translation>正在发送 %1:</translation>
    </message>
    <message>
        <source>Num:%1 Event:%2</source>
        <translation>号码:%1 事件:%2</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Message sent</source>
        <translation>消息已发送</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>呼叫</translation>
    </message>
    <message>
        <source>MODEM CONNECTED</source>
        <translation>调制解调器已连接</translation>
    </message>
    <message>
        <source>CONNECTED</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>No phone number to call</source>
        <translation>没有可拨打的电话号码</translation>
    </message>
    <message>
        <source>Wait please....</source>
        <translation>请稍候....</translation>
    </message>
    <message>
        <source>Phone number not valid: up to %1 digits, &quot;+&quot; allowed first</source>
        <translation>电话号码无效：最多 %1 位数字，&quot;+&quot; 仅限首位</translation>
    </message>
    <message>
        <source>Phone numbers not valid left out: %1</source>
        <translation>已忽略无效电话号码：%1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::MsgBox</name>
    <message>
        <source>Are you sure?</source>
        <translation>确定吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::NextTosListModelEx</name>
    <message>
        <source>F</source>
        <comment>Forerunner</comment>
        <translation>开</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ParallelSlalomThread</name>
    <message>
        <source>Bib numbers cannot be typed in this program yet</source>
        <translation type="vanished">此程序尚不能输入号码</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">删除</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation type="vanished">管理</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation type="vanished">已采集部分事件
删除事件？</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation type="vanished">已采集第%1道的部分事件
删除事件？</translation>
    </message>
    <message>
        <source>Max gap %s overflow</source>
        <translation>最大差距 %s 超出</translation>
    </message>
    <message>
        <source>STOP %s annulled!</source>
        <translation>STOP %s 已作废！</translation>
    </message>
    <message>
        <source>STOP %-5.5s</source>
        <translation>STOP %-5.5s</translation>
    </message>
    <message>
        <source>RUN TIME  </source>
        <translation>轮次时间      </translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>ASpe</translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>LSpe</translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>RSpe</translation>
    </message>
    <message>
        <source>GAP R %-4.4s</source>
        <comment>Gap Run</comment>
        <translation>GAP R %-4.4s</translation>
    </message>
    <message>
        <source>GAP %-6.6s</source>
        <translation>GAP %-6.6s</translation>
    </message>
    <message>
        <source>Run result</source>
        <translation>轮次成绩</translation>
    </message>
    <message>
        <source>SAMETIME</source>
        <translation>同时</translation>
    </message>
    <message>
        <source>WINS %s N%u</source>
        <translation>获胜 %s N%u</translation>
    </message>
    <message>
        <source>Race result</source>
        <translation>比赛成绩</translation>
    </message>
    <message>
        <source>GAP T %-4.4s</source>
        <comment>Gap Total</comment>
        <translation>GAP T %-4.4s</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>号码已被使用</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Attention data will be deleted!</source>
        <translation>注意：数据将被删除！</translation>
    </message>
    <message>
        <source>R</source>
        <comment>Run</comment>
        <translation>轮</translation>
    </message>
    <message>
        <source>N%u %s</source>
        <translation>N%u %s</translation>
    </message>
    <message>
        <source>Change bib number %1 to %2</source>
        <translation>将号码布 %1 改为 %2</translation>
    </message>
    <message>
        <source>Number already exists, substitute it</source>
        <translation>号码已存在，替换它</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the race file refused it</source>
        <translation>号码布 %1 未更改：比赛文件拒绝了该更改</translation>
    </message>
    <message>
        <source>Chronometer ready</source>
        <translation>计时器就绪</translation>
    </message>
    <message>
        <source>Result previous run</source>
        <translation>上一轮成绩</translation>
    </message>
    <message>
        <source>FALSE START %.4s TRACK</source>
        <translation>%.4s 赛道抢跑</translation>
    </message>
    <message>
        <source>Anticip.: </source>
        <translation>提前: </translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Wins %s for disq.</source>
        <translation>%s 因对手取消资格获胜</translation>
    </message>
    <message>
        <source>Disqualified athletes</source>
        <translation>被取消资格的运动员</translation>
    </message>
    <message>
        <source>Bib number %1 partly changed: the race file refused the rest; check its events</source>
        <translation>号码布 %1 仅部分更改：比赛文件拒绝了其余部分；请检查其事件</translation>
    </message>
    <message>
        <source>Bib number %1 not changed: the track changed meanwhile</source>
        <translation>号码布 %1 未更改：赛道已在此期间改变</translation>
    </message>
    <message>
        <source>Confirm result</source>
        <translation>确认结果</translation>
    </message>
    <message>
        <source>Apply Max Gap</source>
        <translation>应用最大差距</translation>
    </message>
    <message>
        <source>Annul run times</source>
        <translation>作废轮次时间</translation>
    </message>
    <message>
        <source>Race annulled!</source>
        <translation>比赛已作废！</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>删除 %1</translation>
    </message>
    <message>
        <source>Set penalty to %1</source>
        <translation>对 %1 设置罚时</translation>
    </message>
    <message>
        <source>Set not arrived %1</source>
        <translation>将 %1 设为未到达</translation>
    </message>
    <message>
        <source>Annull STOP %1</source>
        <translation>作废 STOP %1</translation>
    </message>
    <message>
        <source>PEN STA %1 </source>
        <translation>罚出发 %1 </translation>
    </message>
    <message>
        <source>Set penalty false start</source>
        <translation>设置抢跑罚时</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Annul START %1</source>
        <translation>作废 START %1</translation>
    </message>
    <message>
        <source>LAP%u %s annulled!</source>
        <translation>LAP%u %s 已作废！</translation>
    </message>
    <message>
        <source>START %s annulled!</source>
        <translation>START %s 已作废！</translation>
    </message>
    <message>
        <source>N%u deleted</source>
        <translation>N%u 已删除</translation>
    </message>
    <message>
        <source>N%u not arrived</source>
        <translation>N%u 未到达</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PcOnlineThread</name>
    <message>
        <source>Seq. started</source>
        <translation>Seq. started</translation>
    </message>
    <message>
        <source>Seq. stopped</source>
        <translation>Seq. stopped</translation>
    </message>
    <message>
        <source>!!EVENT ALREADY EXIST!!</source>
        <translation>!!EVENT ALREADY EXIST!!</translation>
    </message>
    <message>
        <source>!!!ATTENTION EVENT ALREADY EXIST!!!</source>
        <translation>!!!注意：事件已存在!!!</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Skip all events</source>
        <translation>跳过所有事件</translation>
    </message>
    <message>
        <source>Annull all events</source>
        <translation>作废所有事件</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>出发时间</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>重复时间</translation>
    </message>
    <message>
        <source>Annul all events</source>
        <translation>作废所有事件</translation>
    </message>
    <message>
        <source>N.%1 did not finished!
Declare it DNF and pass to the set number</source>
        <translation>%1号未完成！
宣布为DNF并转到设定号码</translation>
    </message>
    <message>
        <source>N.%1 did not finished!</source>
        <translation>%1号未完成！</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Declare %1 DNF</source>
        <translation>宣布%1 DNF</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>宣布%1 DNS</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgBaseDual</name>
    <message>
        <source>Qualifications</source>
        <translation>资格赛</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>决赛</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>半决赛</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>1/4 决赛</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>1/8 决赛</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>1/16 决赛</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>已采集部分事件
删除事件？</translation>
    </message>
    <message>
        <source>Some events %1 track acquired
Delete events?</source>
        <translation>已采集第%1道的部分事件
删除事件？</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgDualTimer</name>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>进位 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>请确认输入的数据</translation>
    </message>
    <message>
        <source>RED</source>
        <translation>红</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation>白</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation>W</translation>
    </message>
    <message>
        <source>GREEN</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>G</source>
        <comment>GREEN</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>YELLOW</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Run N.%3d</source>
        <translation>轮次 %3d</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>注意：内存中已有STOP。删除STOP</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>注意：将圈改为STOP</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>关闭开路员</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>开路员</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>- Lap</source>
        <translation>- 圈</translation>
    </message>
    <message>
        <source>+ Lap</source>
        <translation>+ 圈</translation>
    </message>
    <message>
        <source>Set DNF</source>
        <translation>设为 DNF</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>取消资格</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>清除本轮</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>出发
名单</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>锁定
事件</translation>
    </message>
    <message>
        <source>LCK
Event</source>
        <translation>LCK
事件</translation>
    </message>
    <message>
        <source>Fast
Edit</source>
        <translation>快速
编辑</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgParallelSlalom</name>
    <message>
        <source>RED</source>
        <translation>红</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>进位 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断</translation>
    </message>
    <message>
        <source>Run N.%1</source>
        <translation>轮次 N.%1</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>请确认输入的数据</translation>
    </message>
    <message>
        <source>Max gap %6.6s overflow</source>
        <translation>最大差距 %6.6s 超出</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgPcOnline</name>
    <message>
        <source>Max passage time [s]</source>
        <translation type="vanished">最长通过时间 [秒]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation type="vanished">确认时间</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>进位 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>无法编辑已作废事件</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>日期输入错误</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>号码输入错误</translation>
    </message>
    <message>
        <source>ANNULLED</source>
        <translation>已作废</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>DID NOT FINISHED</source>
        <translation>未完成</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>未出发</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>START SEQ</source>
        <translation>序列开始</translation>
    </message>
    <message>
        <source>STOP SEQ</source>
        <translation>序列停止</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SK</translation>
    </message>
    <message>
        <source>LAP 1</source>
        <translation>圈 1</translation>
    </message>
    <message>
        <source>L1</source>
        <translation>圈1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgShowJumping</name>
    <message>
        <source>One</source>
        <translation>一</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>删除事件</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备忘</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Clear Run</source>
        <translation>清除轮次</translation>
    </message>
    <message>
        <source>Delete Athlete</source>
        <translation>删除运动员</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>退出比赛</translation>
    </message>
    <message>
        <source>Dis. OutOfRace</source>
        <translation>取消退出比赛</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Ins. Start Time</source>
        <translation>输入出发时间</translation>
    </message>
    <message>
        <source>Ins. Stop Time</source>
        <translation>输入停止时间</translation>
    </message>
    <message>
        <source>Correct Phase1</source>
        <translation>修正第1阶段</translation>
    </message>
    <message>
        <source>Mod. Stop Time</source>
        <translation>修改停止时间</translation>
    </message>
    <message>
        <source>Handle LCK Ev.</source>
        <translation>处理锁定事件</translation>
    </message>
    <message>
        <source>Handle Last LCK</source>
        <translation>处理最后锁定</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单轮</translation>
    </message>
    <message>
        <source>Two phases (single score)</source>
        <translation>两阶段（单一成绩）</translation>
    </message>
    <message>
        <source>Two phases (two scores)</source>
        <translation>两阶段（两个成绩）</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>连续附加赛</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>积分赛</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>积分赛（含已删除）</translation>
    </message>
    <message>
        <source>Back to race</source>
        <translation>返回比赛</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>出发
名单</translation>
    </message>
    <message>
        <source>Locked
Events</source>
        <translation>锁定
事件</translation>
    </message>
    <message>
        <source>Custom
Time C.</source>
        <translation>自定义
时间修正</translation>
    </message>
    <message>
        <source>Custom
Points</source>
        <translation>自定义
积分</translation>
    </message>
    <message>
        <source>Custom
Penalty</source>
        <translation>自定义
罚分</translation>
    </message>
    <message>
        <source>END COUNTDOWN!</source>
        <translation>倒计时结束！</translation>
    </message>
    <message>
        <source>T &gt; TMax</source>
        <translation>T &gt; TMax</translation>
    </message>
    <message>
        <source>T &gt; TLim</source>
        <translation>T &gt; TLim</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSimpleStopwatch</name>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>进位 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断</translation>
    </message>
    <message>
        <source>Code and name of a sequence cannot contain &apos;;&apos; or line breaks</source>
        <translation>序列的代码和名称不能包含“;”或换行符</translation>
    </message>
    <message>
        <source>The code is already used by another sequence</source>
        <translation>该代码已被另一个序列使用</translation>
    </message>
    <message>
        <source>: sequences not saved</source>
        <translation>：序列未保存</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSingleStart</name>
    <message>
        <source>Confirm bib number at start</source>
        <translation>确认起点号码</translation>
    </message>
    <message>
        <source>Confirm bib number at intermediate</source>
        <translation>确认中间点号码</translation>
    </message>
    <message>
        <source>Confirm bib number at arrival</source>
        <translation>确认终点号码</translation>
    </message>
    <message>
        <source>Please confirm the entered data</source>
        <translation>请确认输入的数据</translation>
    </message>
    <message>
        <source>No category</source>
        <translation>无类别</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>输入类别</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>完成！</translation>
    </message>
    <message>
        <source>Error to set category!</source>
        <translation>设置类别出错！</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断取值</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>向上取整 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>时刻取整=是</translation>
    </message>
    <message>
        <source>Added rank %1 on displayboard</source>
        <translation>已将第 %1 名加入显示屏</translation>
    </message>
    <message>
        <source>Confirm bib number in start</source>
        <translation>确认起点号码</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>编辑事件</translation>
    </message>
    <message>
        <source>Autoskip</source>
        <translation>自动跳过</translation>
    </message>
    <message>
        <source>Semi-autoskip</source>
        <translation>半自动跳过</translation>
    </message>
    <message>
        <source>Skip all</source>
        <translation>全部跳过</translation>
    </message>
    <message>
        <source>No autoskip</source>
        <translation>不自动跳过</translation>
    </message>
    <message>
        <source>Skipped lap</source>
        <translation>漏圈</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Lap DNF</source>
        <translation>圈 DNF</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>起点信号灯</translation>
    </message>
    <message>
        <source>Laps: manual</source>
        <translation>圈数：手动</translation>
    </message>
    <message>
        <source>Laps: auto</source>
        <translation>圈数：自动</translation>
    </message>
    <message>
        <source>START</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Skip START</source>
        <translation>跳过起点</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>Skip STOP</source>
        <translation>跳过终点</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgSwimming</name>
    <message>
        <source>Qualifications</source>
        <translation>资格赛</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>八分之一决赛</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>四分之一决赛</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>半决赛</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>决赛</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>预赛</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>男子</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>女子</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>混合</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Men</comment>
        <translation>男</translation>
    </message>
    <message>
        <source>W</source>
        <comment>Woman</comment>
        <translation>女</translation>
    </message>
    <message>
        <source>A</source>
        <comment>Mix</comment>
        <translation>混</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>自由泳</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>蛙泳</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>仰泳</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>蝶泳</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>海豚泳</translation>
    </message>
    <message>
        <source>C1</source>
        <translation>C1</translation>
    </message>
    <message>
        <source>C2</source>
        <translation>C2</translation>
    </message>
    <message>
        <source>C4</source>
        <translation>C4</translation>
    </message>
    <message>
        <source>K1</source>
        <translation>K1</translation>
    </message>
    <message>
        <source>K2</source>
        <translation>K2</translation>
    </message>
    <message>
        <source>K4</source>
        <translation>K4</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <translation>触板</translation>
    </message>
    <message>
        <source>StartPad</source>
        <translation>出发台</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>泳道</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>进位 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断近似</translation>
    </message>
    <message>
        <source>Session configuration</source>
        <translation>场次配置</translation>
    </message>
    <message>
        <source>Lanes not in use:</source>
        <translation>未使用泳道：</translation>
    </message>
    <message>
        <source>Error in inserting value in Pool Length</source>
        <translation>输入泳池长度数值出错</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>在 %1 中输入数值出错</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>距离[m]</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># 脉冲</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>圈数</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>重新就绪 [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>Increase Heat</source>
        <translation>组次加一</translation>
    </message>
    <message>
        <source>Decrease Heat</source>
        <translation>组次减一</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>反向</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>ANNULLED</source>
        <translation>已作废</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DID NOT FINISHED</source>
        <translation>未完成</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DID NOT STARTED</source>
        <translation>未出发</translation>
    </message>
    <message>
        <source>SPD</source>
        <translation>SPD</translation>
    </message>
    <message>
        <source>Skb</source>
        <comment>Skipped backup</comment>
        <translation>Skb</translation>
    </message>
    <message>
        <source>Skipped backup</source>
        <translation>跳过的备份</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SK</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>BkA</source>
        <comment>Backup Automatic</comment>
        <translation>BkA</translation>
    </message>
    <message>
        <source>Backup Autom.</source>
        <translation>自动备份</translation>
    </message>
    <message>
        <source>Aut</source>
        <comment>Automatic</comment>
        <translation>自动</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Key</source>
        <comment>Keyboard</comment>
        <translation>键盘</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>键盘</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>R3</source>
        <translation>R3</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>Bck</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Can&apos;t edit annulled event</source>
        <translation>无法编辑已作废事件</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>输入时间出错</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Can&apos;t delete this event</source>
        <translation>无法删除此事件</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::PrgTraining</name>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>四舍五入 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Printer</name>
    <message>
        <source>TD</source>
        <comment>2 LETTERS Time of day</comment>
        <translation>TD</translation>
    </message>
    <message>
        <source>AN</source>
        <comment>2 LETTERS Annulled</comment>
        <translation>AN</translation>
    </message>
    <message>
        <source>NS</source>
        <comment>2 LETTERS Not started</comment>
        <translation>NS</translation>
    </message>
    <message>
        <source>NF</source>
        <comment>2 LETTERS Not finish</comment>
        <translation>NF</translation>
    </message>
    <message>
        <source>SU</source>
        <comment>2 LETTERS Substitute</comment>
        <translation>SU</translation>
    </message>
    <message>
        <source>CC</source>
        <comment>2 LETTERS Chrono correction</comment>
        <translation>CC</translation>
    </message>
    <message>
        <source>SK</source>
        <comment>2 LETTERS Skipped</comment>
        <translation>SK</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>2 LETTERS Skipped Lap</comment>
        <translation>SL</translation>
    </message>
    <message>
        <source>DQ</source>
        <comment>2 LETTERS Disqualified</comment>
        <translation>DQ</translation>
    </message>
    <message>
        <source>CN</source>
        <comment>2 LETTERS Chrono without number</comment>
        <translation>CN</translation>
    </message>
    <message>
        <source>AS</source>
        <comment>2 LETTERS Autostart</comment>
        <translation>AS</translation>
    </message>
    <message>
        <source>TG</source>
        <comment>2 LETTERS Group start</comment>
        <translation>TG</translation>
    </message>
    <message>
        <source>FO</source>
        <comment>2 LETTERS Forerunner</comment>
        <translation>FO</translation>
    </message>
    <message>
        <source>St</source>
        <comment>2 LETTERS Swimming start</comment>
        <translation>St</translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS Missed gate</comment>
        <translation>MG</translation>
    </message>
    <message>
        <source>DNF  </source>
        <comment>5 LETTERS DID NOT FINISH</comment>
        <translation>DNF  </translation>
    </message>
    <message>
        <source>NF</source>
        <comment>2 LETTERS DID NOT FINISH</comment>
        <translation>NF</translation>
    </message>
    <message>
        <source>DNS G</source>
        <comment>5 LETTERS DID NOT STARTED GROUP</comment>
        <translation>DNS G</translation>
    </message>
    <message>
        <source>NS</source>
        <comment>2 LETTERS DID NOT STARTED</comment>
        <translation>NS</translation>
    </message>
    <message>
        <source>DNS  </source>
        <comment>5 LETTERS DID NOT STARTED</comment>
        <translation>DNS  </translation>
    </message>
    <message>
        <source>START</source>
        <comment>5 LETTERS START</comment>
        <translation>START</translation>
    </message>
    <message>
        <source>ST</source>
        <comment>2 LETTERS START</comment>
        <translation>ST</translation>
    </message>
    <message>
        <source>MISSG</source>
        <comment>5 LETTERS MISSED GATE</comment>
        <translation>MISSG</translation>
    </message>
    <message>
        <source>MG</source>
        <comment>2 LETTERS MISSED GATE</comment>
        <translation>MG</translation>
    </message>
    <message>
        <source>MANU </source>
        <comment>5 LETTERS MANUAL</comment>
        <translation>MANU </translation>
    </message>
    <message>
        <source>MN</source>
        <comment>2 LETTERS MANUAL</comment>
        <translation>MN</translation>
    </message>
    <message>
        <source>L GEN</source>
        <comment>5 LETTERS LAP GENERIC</comment>
        <translation>L GEN</translation>
    </message>
    <message>
        <source>LG</source>
        <comment>2 LETTERS LAP GENERIC</comment>
        <translation>LG</translation>
    </message>
    <message>
        <source>STOP </source>
        <comment>5 LETTERS STOP</comment>
        <translation>STOP </translation>
    </message>
    <message>
        <source>SP</source>
        <comment>2 LETTERS STOP</comment>
        <translation>SP</translation>
    </message>
    <message>
        <source>%1.1s%sR%s%s%c</source>
        <comment>Run</comment>
        <translation>%1.1s%sR%s%s%c</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Tube</comment>
        <translation>T</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Manual</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>  ANN %s%1.1lld%c </source>
        <translation>  ANN %s%1.1lld%c </translation>
    </message>
    <message>
        <source>*M</source>
        <comment>Manual</comment>
        <translation>*M</translation>
    </message>
    <message>
        <source>#%-5.1lld R%-2.1dP%d</source>
        <comment>Run Phase</comment>
        <translation>#%-5.1lld R%-2.1dP%d</translation>
    </message>
    <message>
        <source>#%-5.1lld R%-3.1lld</source>
        <comment>Run</comment>
        <translation>#%-5.1lld R%-3.1lld</translation>
    </message>
    <message>
        <source>%2.2s Ht%-3.1d </source>
        <comment>Heat</comment>
        <translation>%2.2s Ht%-3.1d </translation>
    </message>
    <message>
        <source>%2.2s Ln%-3.1u </source>
        <comment>Lane</comment>
        <translation>%2.2s Ln%-3.1u </translation>
    </message>
    <message>
        <source>F %-5.1u </source>
        <comment>Forerunner</comment>
        <translation>F %-5.1u </translation>
    </message>
    <message>
        <source>N %-5.1u </source>
        <comment>Number</comment>
        <translation>N %-5.1u </translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>开路员</translation>
    </message>
    <message>
        <source> Run   N.%-3u</source>
        <translation> 轮次 N.%-3u</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>ASpe</translation>
    </message>
    <message>
        <source>   LAP  F </source>
        <translation>   LAP  F </translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>RSpe</translation>
    </message>
    <message>
        <source>   Ts%6.6s      </source>
        <comment>Ts is Time speed</comment>
        <translation>   Ts%6.6s      </translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>LSpe</translation>
    </message>
    <message>
        <source>   SLR%1-</source>
        <comment>SPLIT RUN</comment>
        <translation>   SLR%1-</translation>
    </message>
    <message>
        <source>   SLR%1 </source>
        <comment>SPLIT RUN</comment>
        <translation>   SLR%1 </translation>
    </message>
    <message>
        <source>   SLT%1-</source>
        <comment>SPLIT TOTAL</comment>
        <translation>   SLT%1-</translation>
    </message>
    <message>
        <source>   SLT%1 </source>
        <comment>SPLIT TOTAL</comment>
        <translation>   SLT%1 </translation>
    </message>
    <message>
        <source>%sR-</source>
        <comment>R is Run</comment>
        <translation>%sR-</translation>
    </message>
    <message>
        <source>%sR </source>
        <comment>R is Run</comment>
        <translation>%sR </translation>
    </message>
    <message>
        <source>%sT-</source>
        <comment>T is Total</comment>
        <translation>%sT-</translation>
    </message>
    <message>
        <source>%sT </source>
        <comment>T is Total</comment>
        <translation>%sT </translation>
    </message>
    <message>
        <source>   STOP </source>
        <translation>   STOP </translation>
    </message>
    <message>
        <source>   SPLT </source>
        <translation>   SPLT </translation>
    </message>
    <message>
        <source>               %+d dd</source>
        <comment>Days</comment>
        <translation>               %+d dd</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Names printout</source>
        <translation>打印姓名</translation>
    </message>
    <message>
        <source>Nation printout</source>
        <translation>打印国家</translation>
    </message>
    <message>
        <source>Printer is out of paper</source>
        <translation>打印机缺纸</translation>
    </message>
    <message>
        <source>Printer has head up</source>
        <translation>打印机打印头已抬起</translation>
    </message>
    <message>
        <source>Printer temperature error</source>
        <translation>打印机温度错误</translation>
    </message>
    <message>
        <source>Printer hardware error</source>
        <translation>打印机硬件错误</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总成绩</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Error printing events</source>
        <translation>打印事件时出错</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Gr</source>
        <comment>Group</comment>
        <translation>组别</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>比赛名称</translation>
    </message>
    <message>
        <source>Race date</source>
        <translation>比赛日期</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>地点</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>RANKING</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>赛道</translation>
    </message>
    <message>
        <source>Elim. after Ph.1</source>
        <translation>第1阶段后淘汰</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>取消资格</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>已删除</translation>
    </message>
    <message>
        <source>Not Started</source>
        <translation>未出发</translation>
    </message>
    <message>
        <source>Not Finished</source>
        <translation>未完成</translation>
    </message>
    <message>
        <source> Num  Run   </source>
        <translation>  号码   轮次   </translation>
    </message>
    <message>
        <source> Num </source>
        <translation>  号码 </translation>
    </message>
    <message>
        <source>Challenge</source>
        <translation>对决</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DNF</source>
        <comment>DID NOT FINISHED</comment>
        <translation>DNF</translation>
    </message>
    <message>
        <source>              Time </source>
        <translation>                时间 </translation>
    </message>
    <message>
        <source>Rnk  Num      Time </source>
        <translation>名次    号码        时间 </translation>
    </message>
    <message>
        <source>Lap F</source>
        <translation>圈 终点</translation>
    </message>
    <message>
        <source>Lap %3.1u</source>
        <translation>圈 %3.1u</translation>
    </message>
    <message>
        <source>Rnk  Num   Speed[%s]</source>
        <translation>名次    号码      速度[%s]</translation>
    </message>
    <message>
        <source>Rnk  Run    Points</source>
        <translation>名次    轮次        积分</translation>
    </message>
    <message>
        <source>Rnk  Run    Penalty</source>
        <translation>名次    轮次         处罚</translation>
    </message>
    <message>
        <source>Rnk  Run      Time </source>
        <translation>名次    轮次        时间 </translation>
    </message>
    <message>
        <source>            Points</source>
        <translation>                积分</translation>
    </message>
    <message>
        <source>            Penalty</source>
        <translation>                 处罚</translation>
    </message>
    <message>
        <source>Rnk  Num     Run   </source>
        <translation>名次    号码      轮次   </translation>
    </message>
    <message>
        <source>Rnk  Num    Points</source>
        <translation>名次    号码        积分</translation>
    </message>
    <message>
        <source>Rnk  Num    Penalty</source>
        <translation>名次    号码         处罚</translation>
    </message>
    <message>
        <source>Speed Base     %u</source>
        <translation>测速基准           %u</translation>
    </message>
    <message>
        <source>Speed Base:START-STOP</source>
        <translation>测速基准:START-STOP</translation>
    </message>
    <message>
        <source>Speed Base:START</source>
        <translation>测速基准:START</translation>
    </message>
    <message>
        <source>Speed Base:STOP</source>
        <translation>测速基准:STOP</translation>
    </message>
    <message>
        <source>Error printing ranking</source>
        <translation>打印排名时出错</translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>日期: </translation>
    </message>
    <message>
        <source>Not assigned</source>
        <translation>未分配</translation>
    </message>
    <message>
        <source>Starting List</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Error printing stating list</source>
        <translation>打印出发名单时出错</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>未出发</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>未到达</translation>
    </message>
    <message>
        <source>First arrived</source>
        <translation>首位到达</translation>
    </message>
    <message>
        <source>Last arrived</source>
        <translation>末位到达</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>报名</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>出发</translation>
    </message>
    <message>
        <source>Arrived</source>
        <translation>到达</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>计入排名</translation>
    </message>
    <message>
        <source>   %sR-</source>
        <comment>R is Run</comment>
        <translation>   %s轮-</translation>
    </message>
    <message>
        <source>   %sR </source>
        <comment>R is Run</comment>
        <translation>   %s轮 </translation>
    </message>
    <message>
        <source>First place</source>
        <translation>第一名</translation>
    </message>
    <message>
        <source>RACE STATISTICS</source>
        <translation>比赛统计</translation>
    </message>
    <message>
        <source>Error printing statistics</source>
        <translation>打印统计时出错</translation>
    </message>
    <message>
        <source> START  |</source>
        <translation> START  |</translation>
    </message>
    <message>
        <source> MANUAL |</source>
        <translation> 手动   |</translation>
    </message>
    <message>
        <source> LAP  0 |</source>
        <translation> LAP  0 |</translation>
    </message>
    <message>
        <source> N.ASS  |</source>
        <translation> N.ASS  |</translation>
    </message>
    <message>
        <source> STOP   |</source>
        <translation> STOP   |</translation>
    </message>
    <message>
        <source> LAP%3.1u |</source>
        <translation> LAP%3.1u |</translation>
    </message>
    <message>
        <source>Line  Start</source>
        <translation>线路 起点  </translation>
    </message>
    <message>
        <source>Line  Lap  </source>
        <translation>线路 圈    </translation>
    </message>
    <message>
        <source>Line  Stop </source>
        <translation>线路 终点  </translation>
    </message>
    <message>
        <source>Line  Aux  </source>
        <translation>线路 辅助  </translation>
    </message>
    <message>
        <source>Noise filter</source>
        <translation>噪声过滤</translation>
    </message>
    <message>
        <source>MAIN LINES</source>
        <translation>主线路</translation>
    </message>
    <message>
        <source>Line  | Logic  | Tdis</source>
        <translation>线路  | 逻辑   | Tdis</translation>
    </message>
    <message>
        <source>SPEED BASE</source>
        <translation>测速基准</translation>
    </message>
    <message>
        <source>Speed base range</source>
        <translation>测速基准范围</translation>
    </message>
    <message>
        <source>Kilometer/Meter</source>
        <translation>千米/米</translation>
    </message>
    <message>
        <source>Meter/Centimeter</source>
        <translation>米/厘米</translation>
    </message>
    <message>
        <source>Accu.Net Times</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>IAAF Rule</source>
        <translation>IAAF 规则</translation>
    </message>
    <message>
        <source>Round up method&gt;=.%1.1u</source>
        <translation>进位法 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Round off method</source>
        <translation>截断法</translation>
    </message>
    <message>
        <source>Round off Chrono: </source>
        <translation>时刻取整: </translation>
    </message>
    <message>
        <source>Show net Times</source>
        <translation>显示净时间</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Groups Structure</source>
        <translation>分组结构</translation>
    </message>
    <message>
        <source>from %5.1lld to %5.1lld</source>
        <translation>从 %5.1lld 到 %5.1lld</translation>
    </message>
    <message>
        <source>Groups not defined</source>
        <translation>未定义分组</translation>
    </message>
    <message>
        <source>Computer A Serial</source>
        <translation>计算机 A 串口</translation>
    </message>
    <message>
        <source>Computer B Serial</source>
        <translation>计算机 B 串口</translation>
    </message>
    <message>
        <source>Computer USB Serial</source>
        <translation>计算机 USB 串口</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Server TCP</source>
        <translation>TCP 服务器</translation>
    </message>
    <message>
        <source>&apos;START&apos; control</source>
        <translation>&apos;START&apos; 控制</translation>
    </message>
    <message>
        <source>&apos;LAP&apos; control</source>
        <translation>&apos;LAP&apos; 控制</translation>
    </message>
    <message>
        <source>&apos;STOP&apos; control</source>
        <translation>&apos;STOP&apos; 控制</translation>
    </message>
    <message>
        <source>&apos;AUX&apos; control</source>
        <translation>&apos;AUX&apos; 控制</translation>
    </message>
    <message>
        <source>QIVPRO CONFIGURATION</source>
        <translation>QIVPRO 配置</translation>
    </message>
    <message>
        <source>SOFTWARE CONFIGURATION</source>
        <translation>软件配置</translation>
    </message>
    <message>
        <source>Times of day printout</source>
        <translation>打印时刻</translation>
    </message>
    <message>
        <source>END QIVPRO CONFIG.</source>
        <translation>QIVPRO 配置结束</translation>
    </message>
    <message>
        <source>Net times accuracy</source>
        <translation>净时间精度</translation>
    </message>
    <message>
        <source>Round up &gt;=.%1.1u</source>
        <translation>进位 &gt;=.%1.1u</translation>
    </message>
    <message>
        <source>Cut off approximation</source>
        <translation>截断</translation>
    </message>
    <message>
        <source>Round off chrono.=Yes</source>
        <translation>时刻取整=是</translation>
    </message>
    <message>
        <source>HARDWARE CONFIGURATION</source>
        <translation>硬件配置</translation>
    </message>
    <message>
        <source>SERIAL PORT CONFIG.</source>
        <translation>串口配置</translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation>波特率=</translation>
    </message>
    <message>
        <source>On-Line Data</source>
        <translation>在线数据</translation>
    </message>
    <message>
        <source>Off-Line Data</source>
        <translation>离线数据</translation>
    </message>
    <message>
        <source>Tick out</source>
        <translation>节拍输出</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>LINES CONFIGURATION</source>
        <translation>线路配置</translation>
    </message>
    <message>
        <source>KEYS </source>
        <translation>按键 </translation>
    </message>
    <message>
        <source>Line  | Logic </source>
        <translation>线路  | 逻辑 </translation>
    </message>
    <message>
        <source>Keys activity</source>
        <translation>按键活动</translation>
    </message>
    <message>
        <source>No lines associated</source>
        <translation>未关联线路</translation>
    </message>
    <message>
        <source>Config. Lines N/O N/C</source>
        <translation>线路配置 常开/常闭</translation>
    </message>
    <message>
        <source> Norm.Closed</source>
        <translation> 常闭</translation>
    </message>
    <message>
        <source> Norm.Open</source>
        <translation> 常开</translation>
    </message>
    <message>
        <source>Start |</source>
        <translation>起点  |</translation>
    </message>
    <message>
        <source>Lap   |</source>
        <translation>圈    |</translation>
    </message>
    <message>
        <source>Stop  |</source>
        <translation>终点  |</translation>
    </message>
    <message>
        <source>Aux   |</source>
        <translation>辅助  |</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>of </source>
        <translation>日期 </translation>
    </message>
    <message>
        <source>Brevane Ch.</source>
        <translation>Brevane 信道</translation>
    </message>
    <message>
        <source>Group Id</source>
        <translation>组 ID</translation>
    </message>
    <message>
        <source>Runs excluded for</source>
        <translation>排除轮次于</translation>
    </message>
    <message>
        <source>Total time calculation</source>
        <translation>总时间计算</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>No runs excluded</source>
        <translation>无排除轮次</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线路</translation>
    </message>
    <message>
        <source>    SYNCHRONIZED         </source>
        <translation>    已同步               </translation>
    </message>
    <message>
        <source>  SYNCHRONIZATION TEST</source>
        <translation>  同步测试</translation>
    </message>
    <message>
        <source>Diff. full minute:</source>
        <translation>整分钟差:</translation>
    </message>
    <message>
        <source>AVERAGE SPEED BASE</source>
        <translation>平均测速基准</translation>
    </message>
    <message>
        <source>L.Start-Stop</source>
        <comment>Length</comment>
        <translation>L.起点-终点</translation>
    </message>
    <message>
        <source>L.Tr</source>
        <comment>Length Trial</comment>
        <translation>L.赛段</translation>
    </message>
    <message>
        <source>L.Lap</source>
        <comment>Length Lap</comment>
        <translation>L.圈</translation>
    </message>
    <message>
        <source>L.TrF-Stop</source>
        <comment>Length Final Trial</comment>
        <translation>L.末赛段-终点</translation>
    </message>
    <message>
        <source>L.LapF-Stop</source>
        <comment>Length Final Lap</comment>
        <translation>L.末圈-终点</translation>
    </message>
    <message>
        <source>Nothing definited Base</source>
        <translation>未定义基准</translation>
    </message>
    <message>
        <source>L.Split</source>
        <comment>Length Split</comment>
        <translation>L.分段</translation>
    </message>
    <message>
        <source>RADIO SPEED BASE</source>
        <translation>无线测速基准</translation>
    </message>
    <message>
        <source>L.Start:%um %ucm</source>
        <translation>L.起点:%um %ucm</translation>
    </message>
    <message>
        <source>L.Lap:%lum %lucm</source>
        <translation>L.圈:%lum %lucm</translation>
    </message>
    <message>
        <source>Stop:%um %ucm</source>
        <translation>终点:%um %ucm</translation>
    </message>
    <message>
        <source>No defined basis</source>
        <translation>未定义基准</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>特殊长度</translation>
    </message>
    <message>
        <source>L.Lap</source>
        <translation>L.圈</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>AUTOMATIC START LIST</source>
        <translation>自动出发名单</translation>
    </message>
    <message>
        <source>DISPLAYB. CONFIGURATION</source>
        <translation>显示屏配置</translation>
    </message>
    <message>
        <source>Visualization pause</source>
        <translation>显示暂停</translation>
    </message>
    <message>
        <source>STOP  </source>
        <translation>终点  </translation>
    </message>
    <message>
        <source>LAP   </source>
        <translation>圈    </translation>
    </message>
    <message>
        <source>Virtual Scoreboard</source>
        <translation>虚拟显示屏</translation>
    </message>
    <message>
        <source>ADDRESS: %2u</source>
        <translation>地址: %2u</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单轮</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>两阶段，单一成绩</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>两阶段，两个成绩</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>连续附加赛</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>第二阶段</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>第一阶段</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>第2阶段积分/第1阶段时间</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>最佳时间 单侧</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>最佳时间 双侧</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the begin</source>
        <translation>开始时加时间和罚分</translation>
    </message>
    <message>
        <source>Time &amp; penalties at the end</source>
        <translation>结束时加时间和罚分</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>开始时仅加罚分</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>结束时仅加罚分</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>开始时仅加时间</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>结束时仅加时间</translation>
    </message>
    <message>
        <source>Times of Day printout</source>
        <translation>打印时刻</translation>
    </message>
    <message>
        <source>every event</source>
        <translation>每个事件</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>每个事件后自动锁定线路</translation>
    </message>
    <message>
        <source>Auto Research mode</source>
        <translation>自动查找模式</translation>
    </message>
    <message>
        <source>next start</source>
        <translation>下一个出发</translation>
    </message>
    <message>
        <source>Auto Research arriv.</source>
        <translation>自动查找到达</translation>
    </message>
    <message>
        <source>Auto Assign arrivals</source>
        <translation>自动分配到达</translation>
    </message>
    <message>
        <source>Last lap Relay</source>
        <translation>接力最后一圈</translation>
    </message>
    <message>
        <source>&apos;LCK&apos; Keys activity</source>
        <translation>&apos;LCK&apos; 按键活动</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>删除事件</translation>
    </message>
    <message>
        <source>Keep events</source>
        <translation>保留事件</translation>
    </message>
    <message>
        <source>Print intermed.</source>
        <translation>打印中间时间</translation>
    </message>
    <message>
        <source>at arrival</source>
        <translation>到达时</translation>
    </message>
    <message>
        <source>Take previous laps:Yes</source>
        <translation>沿用之前圈数:是</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>起始时间</translation>
    </message>
    <message>
        <source>Holdoff time</source>
        <translation>屏蔽时间</translation>
    </message>
    <message>
        <source>Stop chrono after arrival number</source>
        <translation>停止计时的到达序号</translation>
    </message>
    <message>
        <source>Stop Displayboard after first</source>
        <translation>首位到达后停止显示屏</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>仅打印分段时间</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START 视为 STOP 事件</translation>
    </message>
    <message>
        <source>Auto confirm after STOP</source>
        <translation>STOP 后自动确认</translation>
    </message>
    <message>
        <source>Print net times</source>
        <translation>打印净时间</translation>
    </message>
    <message>
        <source>at new race</source>
        <translation>新比赛时</translation>
    </message>
    <message>
        <source>Start Confirm Time</source>
        <translation>起点确认时间</translation>
    </message>
    <message>
        <source>Lap Confirm Time</source>
        <translation>圈确认时间</translation>
    </message>
    <message>
        <source>Stop Confirm Time</source>
        <translation>终点确认时间</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>舍弃半圈</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>事件数 (圈&gt;&gt;终点)</translation>
    </message>
    <message>
        <source>Set auto max gap</source>
        <translation>自动最大差距</translation>
    </message>
    <message>
        <source>Max gap</source>
        <translation>最大差距</translation>
    </message>
    <message>
        <source>START Setup</source>
        <translation>START 设置</translation>
    </message>
    <message>
        <source>Divided</source>
        <translation>分开</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>统一</translation>
    </message>
    <message>
        <source>Not present</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>最长通过时间 [s]</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>确认时间</translation>
    </message>
    <message>
        <source>Concourse</source>
        <translation>赛制</translation>
    </message>
    <message>
        <source>Phase 2</source>
        <translation>第2阶段</translation>
    </message>
    <message>
        <source>Finish signal</source>
        <translation>终点信号</translation>
    </message>
    <message>
        <source>Ph1 finish sig.</source>
        <translation>阶段1终点信号</translation>
    </message>
    <message>
        <source>Ph2 start sig.</source>
        <translation>阶段2出发信号</translation>
    </message>
    <message>
        <source>Visualize penalty on displayboard</source>
        <translation>在显示屏上显示罚分</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>第1阶段后淘汰</translation>
    </message>
    <message>
        <source>Take point for 2nd phase</source>
        <translation>积分带入第2阶段</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>罚分带入第2阶段</translation>
    </message>
    <message>
        <source>Points Ranking</source>
        <translation>积分排名</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>罚分排名</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>罚分相同 - 名次相同</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank (First Phase)</source>
        <translation>罚分相同 - 名次相同（第1阶段）</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>无倒计时出发</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>积分精度</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>十分位</translation>
    </message>
    <message>
        <source>Cents</source>
        <translation>百分位</translation>
    </message>
    <message>
        <source>Thousandths</source>
        <translation>千分位</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>计入倒计时后的延迟</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>排名依据</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>累加上一轮</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>积分赛</translation>
    </message>
    <message>
        <source>Disqualified included</source>
        <translation>含取消资格者</translation>
    </message>
    <message>
        <source>Table Phase 1</source>
        <translation>第1阶段计分表</translation>
    </message>
    <message>
        <source>Table Phase 2</source>
        <translation>第2阶段计分表</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>计分表</translation>
    </message>
    <message>
        <source>Pts T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>积分 T&gt;Tmax %s 每 %lld.%02lld 秒</translation>
    </message>
    <message>
        <source>Pen. T&gt;Tmax %s every %lld.%02lld sec.</source>
        <translation>罚分 T&gt;Tmax %s 每 %lld.%02lld 秒</translation>
    </message>
    <message>
        <source>Times of day Printout</source>
        <translation>打印时刻</translation>
    </message>
    <message>
        <source>Reduced Printout</source>
        <translation>简化打印</translation>
    </message>
    <message>
        <source>Print gap on ranking</source>
        <translation>排名中打印差距</translation>
    </message>
    <message>
        <source>Name Printout</source>
        <translation>打印姓名</translation>
    </message>
    <message>
        <source>Nation Printout</source>
        <translation>打印国家</translation>
    </message>
    <message>
        <source>Total printing</source>
        <translation>全部打印</translation>
    </message>
    <message>
        <source>Print configuration</source>
        <translation>打印配置</translation>
    </message>
    <message>
        <source>Error in inserting last events</source>
        <translation>最近事件数输入错误</translation>
    </message>
    <message>
        <source>Error in inserting From time</source>
        <translation>起始时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting From date</source>
        <translation>起始日期输入错误</translation>
    </message>
    <message>
        <source>Error in inserting To time</source>
        <translation>结束时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting To date</source>
        <translation>结束日期输入错误</translation>
    </message>
    <message>
        <source>ANN</source>
        <translation>ANN</translation>
    </message>
    <message>
        <source>SKIPPED</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ProgramFrame</name>
    <message>
        <source>Please confirm the entered data</source>
        <translation>请确认输入的数据</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RankingsListModelEx</name>
    <message>
        <source>Run %1</source>
        <translation>第 %1 轮</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总成绩</translation>
    </message>
    <message>
        <source>Groups, run %1</source>
        <translation>分组，第 %1 轮</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>添加 %lld 号出错</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RawEventsListModel</name>
    <message>
        <source>No locked events</source>
        <translation>没有锁定的事件</translation>
    </message>
    <message>
        <source>Handle %1 %2 events</source>
        <translation>处理 %1 个 %2 事件</translation>
    </message>
    <message>
        <source>Handle Selected</source>
        <translation>处理所选</translation>
    </message>
    <message>
        <source>Handle All</source>
        <translation>全部处理</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Handle more than %1 events</source>
        <translation>处理超过 %1 个事件</translation>
    </message>
    <message>
        <source>Some events acquired
Delete events?</source>
        <translation>已采集到事件
是否删除事件？</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ResultsListModel</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DSQ</source>
        <translation>DSQ</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::RunningRace</name>
    <message>
        <source>*** FORERUNNER MODE **</source>
        <translation>***** 开路员模式 *****</translation>
    </message>
    <message>
        <source>**** DISABLED !!! ****</source>
        <translation>***** 已禁用 !!! *****</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>新建比赛</translation>
    </message>
    <message>
        <source>Race Recalled</source>
        <translation>已调出比赛</translation>
    </message>
    <message>
        <source>Import athletes</source>
        <translation>导入运动员</translation>
    </message>
    <message>
        <source>Import groups</source>
        <translation>导入分组</translation>
    </message>
    <message>
        <source>Import reference times</source>
        <translation>导入参考时间</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Sema</name>
    <message>
        <source>Repetition time is not valid
The minimum time is %1</source>
        <translation>重复间隔无效
最短时间为 %1</translation>
    </message>
    <message>
        <source>The date is earlier than the current date</source>
        <translation>该日期早于当前日期</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>高山滑雪</translation>
    </message>
    <message>
        <source>Nordic ski</source>
        <translation>北欧滑雪</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>拉力赛</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>赛前测试</translation>
    </message>
    <message>
        <source>Personal 1</source>
        <translation>自定义 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>自定义 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>自定义 3</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>爬坡赛（无倒计时）</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>爬坡赛（倒计时）</translation>
    </message>
    <message>
        <source>Next start</source>
        <translation>下一次出发</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>TIME </source>
        <translation>TIME </translation>
    </message>
    <message>
        <source>N %1</source>
        <comment>Number</comment>
        <translation>N %1</translation>
    </message>
    <message>
        <source> %1 N%2</source>
        <comment>Number</comment>
        <translation> %1 N%2</translation>
    </message>
    <message>
        <source>Please insert start time and repetition time</source>
        <translation>请输入出发时间和重复时间</translation>
    </message>
    <message>
        <source>The sequence has no steps</source>
        <translation>该序列没有步骤</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>序列</translation>
    </message>
    <message>
        <source>Repetition time</source>
        <translation>重复时间</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>出发时间</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Serial</name>
    <message>
        <source>CORVANTIS EXTENDED PROTOCOL</source>
        <translation>CORVANTIS 扩展协议</translation>
    </message>
    <message>
        <source>CORVANTIS STANDARD PROTOCOL</source>
        <translation>CORVANTIS 标准协议</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>完成！</translation>
    </message>
    <message>
        <source>Download run times in progress</source>
        <translation>正在下载本轮时间</translation>
    </message>
    <message>
        <source>Download total times in progress</source>
        <translation>正在下载总时间</translation>
    </message>
    <message>
        <source>Download lap times in progress</source>
        <translation>正在下载圈时间</translation>
    </message>
    <message>
        <source>Download speed in progress</source>
        <translation>正在下载速度</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>按 ESC 退出</translation>
    </message>
    <message>
        <source>N.RECORD = %1</source>
        <translation>记录数 = %1</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SerialPathFinder</name>
    <message>
        <source>UPLOAD RACE Nr.%1</source>
        <translation>上传比赛 Nr.%1</translation>
    </message>
    <message>
        <source>UPLOAD START LIST ERROR</source>
        <translation>上传出发名单出错</translation>
    </message>
    <message>
        <source>Start lists cleared!</source>
        <translation>出发名单已清除！</translation>
    </message>
    <message>
        <source>Start list run %1 cleared!</source>
        <translation>第 %1 轮出发名单已清除！</translation>
    </message>
    <message>
        <source>START COMPETITOR LIST UPLOAD</source>
        <translation>开始上传参赛者名单</translation>
    </message>
    <message>
        <source>END COMPETITOR LIST UPLOAD</source>
        <translation>参赛者名单上传结束</translation>
    </message>
    <message>
        <source>%1 ATHLETES RECEIVED</source>
        <translation>已接收 %1 名运动员</translation>
    </message>
    <message>
        <source>Record N.= %1</source>
        <translation>记录   N.= %1</translation>
    </message>
    <message>
        <source>UPLOAD GROUP ERROR</source>
        <translation>上传分组出错</translation>
    </message>
    <message>
        <source>Serial reception Time Out</source>
        <translation>串口接收超时</translation>
    </message>
    <message>
        <source>Reception interrupted</source>
        <translation>接收中断</translation>
    </message>
    <message>
        <source>Protocol error</source>
        <translation>协议错误</translation>
    </message>
    <message>
        <source>START GROUP UPLOAD</source>
        <translation>开始上传分组</translation>
    </message>
    <message>
        <source>END GROUP UPLOAD</source>
        <translation>分组上传结束</translation>
    </message>
    <message>
        <source>Group not valid!</source>
        <translation>分组无效！</translation>
    </message>
    <message>
        <source>Group structure error</source>
        <translation>分组结构错误</translation>
    </message>
    <message>
        <source>data not valid!</source>
        <translation>数据无效！</translation>
    </message>
    <message>
        <source>Group structure error </source>
        <translation>分组结构错误          </translation>
    </message>
    <message>
        <source>data not valid      !</source>
        <translation>数据无效            !</translation>
    </message>
    <message>
        <source>Group N.%1 #%2 from %3 to %4</source>
        <translation>组 N.%1 #%2 从 %3 到 %4</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Record %1 not valid</source>
        <translation>记录 %1 无效</translation>
    </message>
    <message>
        <source>Run    N.= %1</source>
        <translation>轮次   N.= %1</translation>
    </message>
    <message>
        <source>Start = %1 Number = %2</source>
        <translation>起跑 = %1 号码 = %2</translation>
    </message>
    <message>
        <source>Start = %1  Number = %2</source>
        <translation>起跑 = %1  号码 = %2</translation>
    </message>
    <message>
        <source>START AUTOSTART LIST UPLOAD</source>
        <translation>开始上传自动起跑名单</translation>
    </message>
    <message>
        <source>START LIST UPLOAD</source>
        <translation>上传出发名单</translation>
    </message>
    <message>
        <source>END AUTOSTART LIST UPLOAD</source>
        <translation>自动起跑名单上传结束</translation>
    </message>
    <message>
        <source>END START LIST UPLOAD</source>
        <translation>出发名单上传结束</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::ShowJumpingThread</name>
    <message>
        <source>One</source>
        <translation>一</translation>
    </message>
    <message>
        <source>No race available!</source>
        <translation>没有可用的轮次！</translation>
    </message>
    <message>
        <source>Penalty not applied: no start</source>
        <translation>未施加罚分：无出发</translation>
    </message>
    <message>
        <source> Points   </source>
        <translation> Points   </translation>
    </message>
    <message>
        <source> Penalty  </source>
        <translation> Penalty  </translation>
    </message>
    <message>
        <source>T &gt; TLim</source>
        <translation>T &gt; TLim</translation>
    </message>
    <message>
        <source>T &gt; TMax</source>
        <translation>T &gt; TMax</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>取消资格</translation>
    </message>
    <message>
        <source>Abandon</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Elim. for T&gt;Tlim</source>
        <translation>超时淘汰 T&gt;TLim</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>已采集出发事件
删除事件？</translation>
    </message>
    <message>
        <source>Event START COUNTDOWN acquired
Delete event?</source>
        <translation>已采集出发倒计时事件
删除事件？</translation>
    </message>
    <message>
        <source> PauseT   </source>
        <translation> PauseT   </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source> Interr.  </source>
        <translation> Interr.  </translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>无倒计时出发</translation>
    </message>
    <message>
        <source> START    </source>
        <translation> START    </translation>
    </message>
    <message>
        <source> DELAY   +</source>
        <translation> DELAY   +</translation>
    </message>
    <message>
        <source>Arrived</source>
        <translation>到达</translation>
    </message>
    <message>
        <source> Interm.  </source>
        <translation> Interm.  </translation>
    </message>
    <message>
        <source>Run ended</source>
        <translation>轮次结束</translation>
    </message>
    <message>
        <source>after phase 1</source>
        <translation>第1阶段后</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>注意：选手 %u 号第 %u 轮已在内存中</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>The competitor n.%1 run n.%2 already present in memory</source>
        <translation>参赛者 %1 第 %2 轮已在内存中</translation>
    </message>
    <message>
        <source>New Run</source>
        <translation>新一轮</translation>
    </message>
    <message>
        <source>Delete Old</source>
        <translation>删除旧的</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Substitute</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>N.%1 is no bib number: from 1 to %2</source>
        <translation>N.%1 不是号码布：范围 1 至 %2</translation>
    </message>
    <message>
        <source>N.%u sost. with N.%u</source>
        <translation>N.%u 替换为 N.%u</translation>
    </message>
    <message>
        <source>No locked events</source>
        <translation>无锁定事件</translation>
    </message>
    <message>
        <source>Clear run</source>
        <translation>清除本轮</translation>
    </message>
    <message>
        <source>Delete event</source>
        <translation>删除事件</translation>
    </message>
    <message>
        <source>Lap = Start Countdown</source>
        <translation>Lap = 开始倒计时</translation>
    </message>
    <message>
        <source>Wait for start</source>
        <translation>等待出发</translation>
    </message>
    <message>
        <source>Pause Ph1/2</source>
        <translation>暂停 阶段1/2</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Final result</source>
        <translation>最终结果</translation>
    </message>
    <message>
        <source> Ph. 2:</source>
        <translation> 阶段2:</translation>
    </message>
    <message>
        <source>Started run %2u:%5u</source>
        <translation>本轮已开始 %2u:%5u</translation>
    </message>
    <message>
        <source> Run T. 1 </source>
        <translation> 用时 1   </translation>
    </message>
    <message>
        <source> T.Corr.1 </source>
        <translation> 修正时1  </translation>
    </message>
    <message>
        <source> Tot.T. 1 </source>
        <translation> 总时 1   </translation>
    </message>
    <message>
        <source> T&gt;Tmax 1 </source>
        <translation> T&gt;Tmax 1 </translation>
    </message>
    <message>
        <source> Points 1 </source>
        <translation> 分数 1   </translation>
    </message>
    <message>
        <source> Penal. 1 </source>
        <translation> 罚时 1   </translation>
    </message>
    <message>
        <source> Run T.   </source>
        <translation> 用时     </translation>
    </message>
    <message>
        <source> Run T. 2 </source>
        <translation> 用时 2   </translation>
    </message>
    <message>
        <source> T.Corr.  </source>
        <translation> 修正时   </translation>
    </message>
    <message>
        <source> T.Corr.2 </source>
        <translation> 修正时2  </translation>
    </message>
    <message>
        <source> Tot.T.   </source>
        <translation> 总时     </translation>
    </message>
    <message>
        <source> T&gt;Tmax   </source>
        <translation> T&gt;Tmax   </translation>
    </message>
    <message>
        <source> T&gt;Tmax 2 </source>
        <translation> T&gt;Tmax 2 </translation>
    </message>
    <message>
        <source> Points 2 </source>
        <translation> 分数 2   </translation>
    </message>
    <message>
        <source> Penal. 2 </source>
        <translation> 罚时 2   </translation>
    </message>
    <message>
        <source> Total    </source>
        <translation> 总计     </translation>
    </message>
    <message>
        <source> End Ph.1 </source>
        <translation> 阶段1结束</translation>
    </message>
    <message>
        <source>**Refuse**</source>
        <translation>**拒跳**</translation>
    </message>
    <message>
        <source>**RUN CLEARED**</source>
        <translation>**本轮已清除**</translation>
    </message>
    <message>
        <source>Select operation</source>
        <translation>选择操作</translation>
    </message>
    <message>
        <source>  ABANDON</source>
        <translation>  放弃</translation>
    </message>
    <message>
        <source>  DELETED</source>
        <translation>  已删除</translation>
    </message>
    <message>
        <source>Annul event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Annul START</source>
        <translation>作废 START</translation>
    </message>
    <message>
        <source>START Ph2 deleted</source>
        <translation>START 第2阶段已删除</translation>
    </message>
    <message>
        <source>START deleted</source>
        <translation>START 已删除</translation>
    </message>
    <message>
        <source>Countdown deleted</source>
        <translation>倒计时已删除</translation>
    </message>
    <message>
        <source>STOP Ph1 deleted</source>
        <translation>STOP 第1阶段已删除</translation>
    </message>
    <message>
        <source>STOP deleted</source>
        <translation>STOP 已删除</translation>
    </message>
    <message>
        <source>Event deleted</source>
        <translation>事件已删除</translation>
    </message>
    <message>
        <source>Correction Phase1!</source>
        <translation>修正第1阶段！</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>输入时间</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SimpleStopwatchThread</name>
    <message>
        <source>No trial available!</source>
        <translation>没有可用的试次！</translation>
    </message>
    <message>
        <source>Event START acquired
Delete event?</source>
        <translation>已采集 START 事件
删除事件？</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Go to the new race?</source>
        <translation>转到新比赛？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>No race available!</source>
        <translation>没有可用的比赛！</translation>
    </message>
    <message>
        <source> PauseT   </source>
        <translation> PauseT   </translation>
    </message>
    <message>
        <source>   GAP GR.</source>
        <translation>   GAP GR.</translation>
    </message>
    <message>
        <source>   RESET  </source>
        <translation>   RESET  </translation>
    </message>
    <message>
        <source>   LAP    </source>
        <translation>   LAP    </translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Set next heat</source>
        <translation>设置下一组</translation>
    </message>
    <message>
        <source>Set next number</source>
        <translation>设置下一号码</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>注意：%u号选手第%u轮已出发</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Preset Time</source>
        <translation>预设时间</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>出发时间</translation>
    </message>
    <message>
        <source>Unlock from T.of Day</source>
        <translation>从时刻解锁</translation>
    </message>
    <message>
        <source>Lock on T.of Day</source>
        <translation>锁定到时刻</translation>
    </message>
    <message>
        <source>Please select the mode</source>
        <translation>请选择模式</translation>
    </message>
    <message>
        <source>The time is not valid</source>
        <translation>时间无效</translation>
    </message>
    <message>
        <source>Insert the time</source>
        <translation>输入时间</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already present in memory</source>
        <translation>注意：%u号选手第%u轮已在内存中</translation>
    </message>
    <message>
        <source>Insert start time</source>
        <translation>输入出发时间</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Insert start date</source>
        <translation>输入出发日期</translation>
    </message>
    <message>
        <source>The date is not valid</source>
        <translation>日期无效</translation>
    </message>
    <message>
        <source># %u deleted</source>
        <translation># %u 已删除</translation>
    </message>
    <message>
        <source>ATTENTION: STOP already present in memory. Delete STOP</source>
        <translation>注意：内存中已有STOP。删除STOP</translation>
    </message>
    <message>
        <source>ATTENTION: change LAP to STOP</source>
        <translation>注意：将圈改为STOP</translation>
    </message>
    <message>
        <source>N %-5.1u </source>
        <comment>Number</comment>
        <translation>N %-5.1u </translation>
    </message>
    <message>
        <source>Set new trial</source>
        <translation>设置新试次</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SingleStartWorker</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation type="vanished">将 %1 号替换为</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="vanished">确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="vanished">取消</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>%1 exists!</source>
        <translation>%1 已存在！</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StartThread</name>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>开路员</translation>
    </message>
    <message>
        <source>Forerunner OFF</source>
        <translation>开路员 关</translation>
    </message>
    <message>
        <source>Forerunner ON</source>
        <translation>开路员 开</translation>
    </message>
    <message>
        <source>Set no category</source>
        <translation>不设类别</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Insert category</source>
        <translation>输入类别</translation>
    </message>
    <message>
        <source>The first of a group should start in any case</source>
        <translation>组内第一位无论如何都应出发</translation>
    </message>
    <message>
        <source>This athlete is already running</source>
        <translation>该运动员已在比赛中</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNS event</source>
        <translation>无法编辑 DNS 事件</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StartingListsListModelEx</name>
    <message>
        <source>The increment must be at least 1</source>
        <translation>增量必须至少为 1</translation>
    </message>
    <message>
        <source>Error to add N.%lld</source>
        <translation>添加 %lld 号出错</translation>
    </message>
    <message>
        <source>Error to update N.%lld</source>
        <translation>更新 %lld 号出错</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::StopThread</name>
    <message>
        <source>DNF</source>
        <comment>DID NOT FINISHED</comment>
        <translation>DNF</translation>
    </message>
    <message>
        <source>DNS</source>
        <comment>DID NOT STARTED</comment>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DSQ</source>
        <comment>DISQUALIFIED</comment>
        <translation>DSQ</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNS event</source>
        <translation>无法编辑 DNS 事件</translation>
    </message>
    <message>
        <source>Can&apos;t edit DNF event</source>
        <translation>无法编辑 DNF 事件</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SwimmingThread</name>
    <message>
        <source>Double Start!!</source>
        <translation>重复起跑！！</translation>
    </message>
    <message>
        <source>Lane not started</source>
        <translation>泳道未起跑</translation>
    </message>
    <message>
        <source>Insert the lane number</source>
        <translation>输入泳道号</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>FALSE START LANE %u</source>
        <translation>%u 道抢跑</translation>
    </message>
    <message>
        <source>ADVANCE  </source>
        <translation>提前     </translation>
    </message>
    <message>
        <source>DELAY    </source>
        <translation>延迟     </translation>
    </message>
    <message>
        <source> Rank      </source>
        <translation> 名次      </translation>
    </message>
    <message>
        <source> |  Lane   </source>
        <translation> |  泳道   </translation>
    </message>
    <message>
        <source> |  |  Lap   Time </source>
        <translation> |  |  圈    时间 </translation>
    </message>
    <message>
        <source> |  |  |     |     Num</source>
        <translation> |  |  |     |     号码</translation>
    </message>
    <message>
        <source> |  |  |     |     Race</source>
        <translation> |  |  |     |     比赛</translation>
    </message>
    <message>
        <source>Heat not terminated</source>
        <translation>本组未结束</translation>
    </message>
    <message>
        <source>Can&apos;t set a new race, because this is not started!</source>
        <translation>无法设置新比赛，因为本场比赛尚未开始！</translation>
    </message>
    <message>
        <source>Attention: Race memory full. Delete last run</source>
        <translation>注意：比赛内存已满。删除最后一组</translation>
    </message>
    <message>
        <source>WARNING: input new heat</source>
        <translation>警告：请输入新组</translation>
    </message>
    <message>
        <source>Unable to set everyone as absent!</source>
        <translation>无法将所有人设为缺席！</translation>
    </message>
    <message>
        <source>Set absent lane %u</source>
        <translation>泳道 %u 设为缺席</translation>
    </message>
    <message>
        <source>Set present lane %u</source>
        <translation>泳道 %u 设为在场</translation>
    </message>
    <message>
        <source>Abandon lane %u</source>
        <translation>泳道 %u 放弃</translation>
    </message>
    <message>
        <source>Re-qualify lane %u</source>
        <translation>泳道 %u 恢复资格</translation>
    </message>
    <message>
        <source>Disqualify lane %u</source>
        <translation>泳道 %u 取消资格</translation>
    </message>
    <message>
        <source>Event not found!</source>
        <translation>未找到事件！</translation>
    </message>
    <message>
        <source>Event deleted!</source>
        <translation>事件已删除！</translation>
    </message>
    <message>
        <source>Annul start</source>
        <translation>取消出发</translation>
    </message>
    <message>
        <source>Lane is already arrived</source>
        <translation>该泳道已到达</translation>
    </message>
    <message>
        <source>Lane is not started</source>
        <translation>该泳道未出发</translation>
    </message>
    <message>
        <source>Lap to insert (last found %1)</source>
        <translation>要输入的圈（上次找到 %1）</translation>
    </message>
    <message>
        <source>New Time</source>
        <translation>新时间</translation>
    </message>
    <message>
        <source>Manual time of day not present in memory</source>
        <translation>内存中无手动时刻</translation>
    </message>
    <message>
        <source>Manual time can&apos;t be assigned</source>
        <translation>无法分配手动时间</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>阶段</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>泳姿</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>距离[m]</translation>
    </message>
    <message>
        <source>Rearm</source>
        <translation>重新就绪</translation>
    </message>
    <message>
        <source>BkA</source>
        <comment>Backup Automatic</comment>
        <translation>BkA</translation>
    </message>
    <message>
        <source>Aut</source>
        <comment>Automatic</comment>
        <translation>自动</translation>
    </message>
    <message>
        <source>Key</source>
        <comment>Keyboard</comment>
        <translation>键盘</translation>
    </message>
    <message>
        <source>Skp</source>
        <comment>Skipped</comment>
        <translation>跳过</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Skb</source>
        <comment>Skipped backup</comment>
        <translation>Skb</translation>
    </message>
    <message>
        <source>Bck</source>
        <comment>Backup</comment>
        <translation>备份</translation>
    </message>
    <message>
        <source>R3</source>
        <translation>R3</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>RR %2u %2u %s%s</source>
        <translation>RR %2u %2u %s%s</translation>
    </message>
    <message>
        <source>Dif</source>
        <comment>Difference</comment>
        <translation>差值</translation>
    </message>
    <message>
        <source>Official Standing</source>
        <translation>正式排名</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source> Unofficial - Backup</source>
        <translation> 非正式 - 备份</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>到达</translation>
    </message>
    <message>
        <source>DISQUALIFIED</source>
        <translation>取消资格</translation>
    </message>
    <message>
        <source>ABANDON</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Lanes n.:</source>
        <translation>泳道数：</translation>
    </message>
    <message>
        <source>Passage n. %2u (%4u)</source>
        <translation>第 %2u 次通过 (%4u)</translation>
    </message>
    <message>
        <source> R2</source>
        <translation> R2</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::SystemHw</name>
    <message>
        <source>Calibration is not allowed in emulator mode</source>
        <translation>仿真模式下不允许校准</translation>
    </message>
    <message>
        <source>Error deactivating battery calibration</source>
        <translation>停用电池校准时出错</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TavicorDevice</name>
    <message>
        <source>Error sending data to Tavicor</source>
        <translation>向 Tavicor 发送数据出错</translation>
    </message>
    <message>
        <source>Error to get wifi enabled</source>
        <translation>获取 WiFi 启用状态出错</translation>
    </message>
    <message>
        <source>Error to get Version number</source>
        <translation>获取版本号出错</translation>
    </message>
    <message>
        <source>Error to get Serial number</source>
        <translation>获取序列号出错</translation>
    </message>
    <message>
        <source>Error to get GPS IsEnabled</source>
        <translation>获取 GPS 启用状态出错</translation>
    </message>
    <message>
        <source>Error to get GPS Synch Mode</source>
        <translation>获取 GPS 同步模式出错</translation>
    </message>
    <message>
        <source>Error to get GPS Time Zone Shift</source>
        <translation>获取 GPS 时区偏移出错</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Synch</source>
        <translation>已同步</translation>
    </message>
    <message>
        <source>No Synch</source>
        <translation>未同步</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>有效</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>Waiting for GPS signal</source>
        <translation>等待 GPS 信号</translation>
    </message>
    <message>
        <source>Synchronized</source>
        <translation>已同步</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TrainingLightThread</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>LAP F</source>
        <comment>Final Lap</comment>
        <translation>LAP F</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>LAP</translation>
    </message>
    <message>
        <source>SR</source>
        <comment>Radio Speed</comment>
        <translation>SR</translation>
    </message>
    <message>
        <source>SA</source>
        <comment>Average Speed</comment>
        <translation>SA</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>Lap Speed</comment>
        <translation>SL</translation>
    </message>
    <message>
        <source>Athlete is not started</source>
        <translation>运动员未起跑</translation>
    </message>
    <message>
        <source>Missed gate already inserted for N.%1</source>
        <translation>N.%1 的漏门已录入</translation>
    </message>
    <message>
        <source>Declare %1 missed gate</source>
        <translation>判定 %1 漏门</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>无法保存该判定</translation>
    </message>
    <message>
        <source>The info text could not be stored</source>
        <translation>无法保存信息文本</translation>
    </message>
    <message>
        <source>The time of this arrival cannot be changed</source>
        <translation>此到达时间无法更改</translation>
    </message>
    <message>
        <source>The time entered does not lie after the start</source>
        <translation>输入的时间不在起跑之后</translation>
    </message>
    <message>
        <source>The time could not be stored</source>
        <translation>无法保存该时间</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::TrainingWorker</name>
    <message>
        <source>No race available!</source>
        <translation>没有可用的轮次！</translation>
    </message>
    <message>
        <source>Athlete is running</source>
        <translation>运动员正在比赛中</translation>
    </message>
    <message>
        <source>Declare %1 DNS</source>
        <translation>判定 %1 DNS</translation>
    </message>
    <message>
        <source>The declaration could not be stored</source>
        <translation>无法保存该判定</translation>
    </message>
    <message>
        <source>Athlete is not started</source>
        <translation>运动员未起跑</translation>
    </message>
    <message>
        <source>Athlete is not arrived</source>
        <translation>运动员未到达</translation>
    </message>
    <message>
        <source>Declare %1 DSQ</source>
        <translation>判定 %1 DSQ</translation>
    </message>
    <message>
        <source>The passage could not be annulled</source>
        <translation>无法取消该通过记录</translation>
    </message>
    <message>
        <source>Athletes still running!</source>
        <translation>仍有运动员在比赛中！</translation>
    </message>
    <message>
        <source>ATTENTION: competitor n.%u run %u already started</source>
        <translation>注意：参赛者 %u 第 %u 轮已起跑</translation>
    </message>
    <message>
        <source>The arrival could not be moved</source>
        <translation>无法移动该到达记录</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::Utils</name>
    <message>
        <source>Number %u not assigned  !</source>
        <translation>号码 %u 未分配！</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>开路员</translation>
    </message>
    <message>
        <source>Single Starts</source>
        <translation>单人出发</translation>
    </message>
    <message>
        <source>Group Starts</source>
        <translation>分组出发</translation>
    </message>
    <message>
        <source>PC-Online</source>
        <translation>PC在线</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>简易秒表</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>场地障碍赛</translation>
    </message>
    <message>
        <source>Parallel Slalom</source>
        <translation>平行回转</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>双计时器</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>游泳</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>训练灯</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>老爷车</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>老爷车训练</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>秒表</translation>
    </message>
    <message>
        <source>START</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>SPD</source>
        <comment>StartPad</comment>
        <translation>SPD</translation>
    </message>
    <message>
        <source>MISS G</source>
        <translation>漏门</translation>
    </message>
    <message>
        <source>COUNTD</source>
        <comment>Countdown</comment>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>LAP G</source>
        <translation>通用圈</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>辅助</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>STA</source>
        <comment>START, max 3 letters</comment>
        <translation>起</translation>
    </message>
    <message>
        <source>MIG</source>
        <comment>Missed gate, max 3 letters</comment>
        <translation>漏</translation>
    </message>
    <message>
        <source>CND</source>
        <comment>Countdown</comment>
        <translation>倒</translation>
    </message>
    <message>
        <source>MAN</source>
        <comment>MANUAL, max 3 letters</comment>
        <translation>手</translation>
    </message>
    <message>
        <source>L G</source>
        <comment>LAP GENERIC, max 3 letters</comment>
        <translation>通</translation>
    </message>
    <message>
        <source>STO</source>
        <comment>START, max 3 letters</comment>
        <translation>终</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Manual</comment>
        <translation>手</translation>
    </message>
    <message>
        <source>T%1</source>
        <comment>Tube</comment>
        <translation>管%1</translation>
    </message>
    <message>
        <source>TR</source>
        <comment>Trial</comment>
        <translation>段</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Trial, max 1 letter</comment>
        <translation>段</translation>
    </message>
    <message>
        <source>L</source>
        <comment>Lap, max 1 letter</comment>
        <translation>圈</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>压力管</translation>
    </message>
    <message>
        <source>Alpine Ski</source>
        <translation>高山滑雪</translation>
    </message>
    <message>
        <source>Cycling</source>
        <translation>自行车</translation>
    </message>
    <message>
        <source>Endurance</source>
        <translation>耐力赛</translation>
    </message>
    <message>
        <source>Nordic Ski</source>
        <translation>北欧滑雪</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>接力</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>训练</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Marathon</source>
        <translation>马拉松</translation>
    </message>
    <message>
        <source>Athletics</source>
        <translation>田径</translation>
    </message>
    <message>
        <source>Athletics with Bib Numbers</source>
        <translation>田径（带号码）</translation>
    </message>
    <message>
        <source>Carving</source>
        <translation>刻滑</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>Motorsport</source>
        <translation>赛车</translation>
    </message>
    <message>
        <source>Playtime</source>
        <translation>比赛时长</translation>
    </message>
    <message>
        <source>Hippodromes</source>
        <translation>赛马场</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>With bib numbers</source>
        <translation>带号码</translation>
    </message>
    <message>
        <source>Vintage cars</source>
        <translation>老爷车</translation>
    </message>
    <message>
        <source>Multi lines</source>
        <translation>多线路</translation>
    </message>
    <message>
        <source>Single line</source>
        <translation>单线路</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>出发</translation>
    </message>
    <message>
        <source>Automatic 1 side</source>
        <translation>自动 单侧</translation>
    </message>
    <message>
        <source>Automatic 2 sides</source>
        <translation>自动 双侧</translation>
    </message>
    <message>
        <source>Automatic 2 sides + Start</source>
        <translation>自动 双侧 + 起点</translation>
    </message>
    <message>
        <source>3 Manual 1 side</source>
        <translation>3 手动 单侧</translation>
    </message>
    <message>
        <source>3 Manual 2 sides</source>
        <translation>3 手动 双侧</translation>
    </message>
    <message>
        <source>Rowing</source>
        <translation>赛艇</translation>
    </message>
    <message>
        <source>Rowing no numbers</source>
        <translation>赛艇（无号码）</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>攀岩</translation>
    </message>
    <message>
        <source>Snowboard</source>
        <translation>单板滑雪</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>拉力赛</translation>
    </message>
    <message>
        <source>Rock Speed</source>
        <translation>攀岩速度赛</translation>
    </message>
    <message>
        <source>Dragster</source>
        <translation>直线加速赛</translation>
    </message>
    <message>
        <source>Skating</source>
        <translation>轮滑</translation>
    </message>
    <message>
        <source>Skating Quad</source>
        <translation>双排轮滑</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
</context>
<context>
    <name>Kx::Qiv3::UI::VintageCarsTrainingThread</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source># TR </source>
        <comment>Trial</comment>
        <translation># TR </translation>
    </message>
    <message>
        <source>SR</source>
        <comment>Radio Speed</comment>
        <translation>SR</translation>
    </message>
    <message>
        <source>SA</source>
        <comment>Average Speed</comment>
        <translation>SA</translation>
    </message>
    <message>
        <source>SL</source>
        <comment>Lap Speed</comment>
        <translation>SL</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <comment>Average deviation</comment>
        <translation>平均偏差</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <comment>Sum deviation</comment>
        <translation>偏差总和</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Avg Speed</source>
        <translation>平均速度</translation>
    </message>
    <message>
        <source>Ref. Time</source>
        <translation>参考时间</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差值</translation>
    </message>
    <message>
        <source>Penalties</source>
        <translation>罚分</translation>
    </message>
    <message>
        <source>TR Speed</source>
        <comment>Trial speed</comment>
        <translation>赛段速度</translation>
    </message>
</context>
<context>
    <name>LANSettings</name>
    <message>
        <source>ntp Server Enabled</source>
        <translation>启用 NTP 服务器</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>LanguageSettings</name>
    <message>
        <source>Language Settings</source>
        <translation>语言设置</translation>
    </message>
</context>
<context>
    <name>LogicComboBox</name>
    <message>
        <source>Start</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>赛段</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>终点</translation>
    </message>
</context>
<context>
    <name>MainMenuModel</name>
    <message>
        <source>SELECT RACE TYPE</source>
        <translation>选择比赛类型</translation>
    </message>
    <message>
        <source>New Race</source>
        <translation>新建比赛</translation>
    </message>
    <message>
        <source>Error to load config file</source>
        <translation>加载配置文件出错</translation>
    </message>
    <message>
        <source>Error to load configuration from config file</source>
        <translation>从配置文件加载配置出错</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>输入比赛数据</translation>
    </message>
    <message>
        <source>Recall Races</source>
        <translation>调出比赛</translation>
    </message>
    <message>
        <source>Race list</source>
        <translation>比赛列表</translation>
    </message>
</context>
<context>
    <name>MemoShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>请输入新值</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>R</source>
        <extracomment>Run</extracomment>
        <translation>轮</translation>
    </message>
    <message>
        <source>T &gt; Max Time</source>
        <translation>T &gt; 最大时间</translation>
    </message>
    <message>
        <source>T &gt; Limit Time</source>
        <translation>T &gt; 限制时间</translation>
    </message>
    <message>
        <source>Max T.</source>
        <translation>最大时间</translation>
    </message>
    <message>
        <source>Time Ph.1</source>
        <translation>第1阶段时间</translation>
    </message>
    <message>
        <source>T. Limit</source>
        <translation>限制时间</translation>
    </message>
    <message>
        <source>Penalty Ph.1</source>
        <translation>第1阶段罚分</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>阶段</translation>
    </message>
    <message>
        <source>TP</source>
        <extracomment>Total Penalty</extracomment>
        <translation>TP</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>Penalty</extracomment>
        <translation>罚</translation>
    </message>
    <message>
        <source>CT</source>
        <extracomment>Time Correction</extracomment>
        <translation>CT</translation>
    </message>
</context>
<context>
    <name>MemoShowJumpingForm.ui</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Set Penalty</source>
        <translation>设置罚分</translation>
    </message>
    <message>
        <source>Set Time Correction</source>
        <translation>设置时间修正</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备忘</translation>
    </message>
    <message>
        <source>Bib Number</source>
        <translation>号码布</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
</context>
<context>
    <name>MemoSimpleStopwatch</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>复制事件</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>修改起跑</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>试次</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>起跑时间: </translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationModel</name>
    <message>
        <source>Download offline data to PC</source>
        <translation>下载离线数据到电脑</translation>
    </message>
    <message>
        <source>Upload data from PC</source>
        <translation>从电脑上传数据</translation>
    </message>
</context>
<context>
    <name>MenuComputerCommunicationSettingModel</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>在线数据输出设置</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>设备设置</translation>
    </message>
    <message>
        <source>Protocol Type</source>
        <translation>协议类型</translation>
    </message>
</context>
<context>
    <name>MenuDisplayboardSettingsModel</name>
    <message>
        <source>Displayboards List</source>
        <translation>显示屏列表</translation>
    </message>
    <message>
        <source>Displayboards Settings</source>
        <translation>显示屏设置</translation>
    </message>
    <message>
        <source>Autoconfig LED Displayboards</source>
        <translation>自动配置 LED 显示屏</translation>
    </message>
</context>
<context>
    <name>MenuDownloadDataModel</name>
    <message>
        <source>OffLine data Transmission</source>
        <translation>离线数据传输</translation>
    </message>
    <message>
        <source>OnLine data output setup</source>
        <translation>在线数据输出设置</translation>
    </message>
    <message>
        <source>Devices setup</source>
        <translation>设备设置</translation>
    </message>
</context>
<context>
    <name>MenuDualTimerModel</name>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>打印输出</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>取消资格/DNS/DNF</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>计算机通信</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>选择配置</translation>
    </message>
</context>
<context>
    <name>MenuFastSettingsModel</name>
    <message>
        <source>Shutdown</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Disable touch</source>
        <translation>禁用触摸</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>启用触摸</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>触摸</translation>
    </message>
    <message>
        <source>Touchscreen test</source>
        <translation>触摸屏测试</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>触摸屏测试</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Printer enabled</source>
        <translation>打印机已启用</translation>
    </message>
    <message>
        <source>Print line feed</source>
        <translation>打印换行</translation>
    </message>
</context>
<context>
    <name>MenuImportExportModel</name>
    <message>
        <source>Import Configuration</source>
        <translation>导入配置</translation>
    </message>
</context>
<context>
    <name>MenuLinesSettingsModel</name>
    <message>
        <source>Channels Assignment</source>
        <translation>通道分配</translation>
    </message>
    <message>
        <source>Lines holdoff times</source>
        <translation>线路屏蔽时间</translation>
    </message>
    <message>
        <source>Lines exclusion configuration</source>
        <translation>线路排除配置</translation>
    </message>
    <message>
        <source>Lines N/O N/C configuration</source>
        <translation>线路常开/常闭配置</translation>
    </message>
    <message>
        <source>Noise filter principal lines</source>
        <translation>主线路噪声滤波</translation>
    </message>
</context>
<context>
    <name>MenuOscillatorCalibrationModel</name>
    <message>
        <source>Test Timing Base Calibration</source>
        <translation>测试时基校准</translation>
    </message>
    <message>
        <source>Execute Timing Base Calibration</source>
        <translation>执行时基校准</translation>
    </message>
</context>
<context>
    <name>MenuOtherPrintoutsModel</name>
    <message>
        <source>Times of day</source>
        <translation>时刻</translation>
    </message>
    <message>
        <source>Not arrived</source>
        <translation>未到达</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>未出发</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>取消资格</translation>
    </message>
</context>
<context>
    <name>MenuPage</name>
    <message>
        <source>Displayboard</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>同步</translation>
    </message>
    <message>
        <source>Test Hardware</source>
        <translation>硬件测试</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Spreadsheet import and export are not available yet</source>
        <translation>电子表格导入和导出暂不可用</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel 文件已导出</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>导出 Excel 文件出错</translation>
    </message>
</context>
<context>
    <name>MenuPageForm.ui</name>
    <message>
        <source>Back</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>MenuPageSettingsShowJumpingForm.ui</name>
    <message>
        <source>Print Configuration</source>
        <translation>打印配置</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>发送配置</translation>
    </message>
</context>
<context>
    <name>MenuParallelSlalomModel</name>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
</context>
<context>
    <name>MenuPcOnlineModel</name>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>电脑通信</translation>
    </message>
    <message>
        <source>Reference Data</source>
        <translation>参考数据</translation>
    </message>
</context>
<context>
    <name>MenuPhysicalLogicalChannelAssignmentModel</name>
    <message>
        <source>Main lines and Keys assignment</source>
        <translation>主线路和按键分配</translation>
    </message>
    <message>
        <source>Radio Channel Assignment</source>
        <translation>无线通道分配</translation>
    </message>
    <message>
        <source>QuelLin Channel Assignment</source>
        <translation>QuelLin 通道分配</translation>
    </message>
    <message>
        <source>QuelLin Radio Channel Assignment</source>
        <translation>QuelLin 无线通道分配</translation>
    </message>
</context>
<context>
    <name>MenuPresetDisplayboardsSwimmingModel</name>
    <message>
        <source>4 Pannero (lane)</source>
        <translation>4 Pannero（泳道）</translation>
    </message>
    <message>
        <source>4 Pannero (rank)</source>
        <translation>4 Pannero（名次）</translation>
    </message>
    <message>
        <source>2 Pannero (lane)</source>
        <translation>2 Pannero（泳道）</translation>
    </message>
    <message>
        <source>2 Pannero (rank)</source>
        <translation>2 Pannero（名次）</translation>
    </message>
    <message>
        <source>1 Pannero (lane)</source>
        <translation>1 Pannero（泳道）</translation>
    </message>
    <message>
        <source>1 Pannero (rank)</source>
        <translation>1 Pannero（名次）</translation>
    </message>
    <message>
        <source>2 OrvimLED small (lane)</source>
        <translation>2 OrvimLED 小型（泳道）</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank)</source>
        <translation>2 OrvimLED 小型（名次）</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (lane)</source>
        <translation>2 OrvimLED 中型（泳道）</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank)</source>
        <translation>2 OrvimLED 中型（名次）</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (lane)</source>
        <translation>1 OrvimLED 每道（泳道）</translation>
    </message>
    <message>
        <source>1 OrvimLED each lane (rank)</source>
        <translation>1 OrvimLED 每道（名次）</translation>
    </message>
    <message>
        <source>1 OrvimLED small (lane)</source>
        <translation>1 OrvimLED 小型（泳道）</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank)</source>
        <translation>1 OrvimLED 小型（名次）</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (lane)</source>
        <translation>1 OrvimLED 中型（泳道）</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank)</source>
        <translation>1 OrvimLED 中型（名次）</translation>
    </message>
    <message>
        <source>2 Orvim small (lane)</source>
        <translation>2 Orvim 小型（泳道）</translation>
    </message>
    <message>
        <source>2 Orvim small (rank)</source>
        <translation>2 Orvim 小型（名次）</translation>
    </message>
    <message>
        <source>2 Orvim medium (lane)</source>
        <translation>2 Orvim 中型（泳道）</translation>
    </message>
    <message>
        <source>2 Orvim medium (rank)</source>
        <translation>2 Orvim 中型（名次）</translation>
    </message>
    <message>
        <source>1 Orvim each lane (lane)</source>
        <translation>1 Orvim 每道（泳道）</translation>
    </message>
    <message>
        <source>1 Orvim each lane (rank)</source>
        <translation>1 Orvim 每道（名次）</translation>
    </message>
    <message>
        <source>1 Orvim small (lane)</source>
        <translation>1 Orvim 小型（泳道）</translation>
    </message>
    <message>
        <source>1 Orvim small (rank)</source>
        <translation>1 Orvim 小型（名次）</translation>
    </message>
    <message>
        <source>1 Orvim medium (lane)</source>
        <translation>1 Orvim 中型（泳道）</translation>
    </message>
    <message>
        <source>1 Orvim medium (rank)</source>
        <translation>1 Orvim 中型（名次）</translation>
    </message>
    <message>
        <source>Alge (rank)</source>
        <translation>Alge (rank)</translation>
    </message>
    <message>
        <source>2 OrvimLED medium (rank fixed)</source>
        <translation>2 OrvimLED 中型（固定名次）</translation>
    </message>
    <message>
        <source>2 OrvimLED small (rank fixed)</source>
        <translation>2 OrvimLED 小型（固定名次）</translation>
    </message>
    <message>
        <source>1 OrvimLED medium (rank fixed)</source>
        <translation>1 OrvimLED 中型（固定名次）</translation>
    </message>
    <message>
        <source>1 OrvimLED small (rank fixed)</source>
        <translation>1 OrvimLED 小型（固定名次）</translation>
    </message>
</context>
<context>
    <name>MenuPrintoutsModel</name>
    <message>
        <source>Other Printout</source>
        <translation>其他打印</translation>
    </message>
    <message>
        <source>Printer Settings</source>
        <translation>打印机设置</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>轮次输入错误</translation>
    </message>
    <message>
        <source>Insert the run</source>
        <translation>请输入轮次</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Insert the group number</source>
        <translation>请输入组号</translation>
    </message>
    <message>
        <source>(0 = All, 999 = By group)</source>
        <translation>(0 = 全部, 999 = 按组)</translation>
    </message>
    <message>
        <source>Error in inserting group</source>
        <translation>组输入错误</translation>
    </message>
    <message>
        <source>Race statistics</source>
        <translation>比赛统计</translation>
    </message>
    <message>
        <source>FIS Report</source>
        <translation>FIS 报告</translation>
    </message>
</context>
<context>
    <name>MenuQivProSettingsModel</name>
    <message>
        <source>Software Configuration</source>
        <translation>软件配置</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>硬件配置</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>Runs selection for Total Time</source>
        <translation>总时间的轮次选择</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>系统状态</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>导出日志文件</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>打印设置</translation>
    </message>
</context>
<context>
    <name>MenuRaceHardwareSettingsModel</name>
    <message>
        <source>Brevane Channel</source>
        <translation>Brevane 通道</translation>
    </message>
    <message>
        <source>Timing input thresholds</source>
        <translation>线路阈值</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>触摸屏测试</translation>
    </message>
</context>
<context>
    <name>MenuRaceSelectionModel</name>
    <message>
        <source>Single starts</source>
        <translation>单人出发</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>选择配置</translation>
    </message>
    <message>
        <source>Group starts</source>
        <translation>分组出发</translation>
    </message>
    <message>
        <source>Simple Stopwatch</source>
        <translation>简易秒表</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>平行</translation>
    </message>
    <message>
        <source>Show Jumping</source>
        <translation>场地障碍赛</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>游泳</translation>
    </message>
    <message>
        <source>Pc-Online</source>
        <translation>PC在线</translation>
    </message>
    <message>
        <source>Vintage Cars</source>
        <translation>老爷车</translation>
    </message>
    <message>
        <source>Dual Timer</source>
        <translation>双计时器</translation>
    </message>
    <message>
        <source>Training Light</source>
        <translation>训练灯</translation>
    </message>
    <message>
        <source>Vintage Cars Training</source>
        <translation>老爷车训练</translation>
    </message>
</context>
<context>
    <name>MenuRaceSettingsModel</name>
    <message>
        <source>QivPro Settings</source>
        <translation>QivPro 设置</translation>
    </message>
    <message>
        <source>Time Accuracy</source>
        <translation>时间精度</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>电脑通信</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>导入 / 导出</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>线路</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>蓝牙设备配对</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>蓝牙：设备配对</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>蓝牙 Nelvora 设置</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>蓝牙：Nelvora 设置</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>信号灯</translation>
    </message>
    <message>
        <source>Speed Bases</source>
        <translation>测速基线</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>调制解调器</translation>
    </message>
    <message>
        <source>Weather Station</source>
        <translation>气象站</translation>
    </message>
</context>
<context>
    <name>MenuSettingsModel</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>导入 / 导出</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Brevane Channel</source>
        <translation>Brevane 通道</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Bluetooth Pair devices</source>
        <translation>蓝牙设备配对</translation>
    </message>
    <message>
        <source>Bluetooth: Pair devices</source>
        <translation>蓝牙：设备配对</translation>
    </message>
    <message>
        <source>Bluetooth Nelvora Settings</source>
        <translation>蓝牙 Nelvora 设置</translation>
    </message>
    <message>
        <source>Bluetooth: Nelvora Settings</source>
        <translation>蓝牙：Nelvora 设置</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>触摸屏测试</translation>
    </message>
    <message>
        <source>Battery Calibration</source>
        <translation>电池校准</translation>
    </message>
    <message>
        <source>Timing Base Calibration</source>
        <translation>时基校准</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>系统状态</translation>
    </message>
    <message>
        <source>Hardware Configuration</source>
        <translation>硬件配置</translation>
    </message>
    <message>
        <source>Export Log File</source>
        <translation>导出日志文件</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version Type</source>
        <translation>版本类型</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>颜色测试</translation>
    </message>
</context>
<context>
    <name>MenuSettingsShowJumpingModel</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Phases &amp; Signals Settings</source>
        <translation>阶段与信号设置</translation>
    </message>
    <message>
        <source>Phases &amp; Signals
Settings</source>
        <translation>阶段与信号
设置</translation>
    </message>
    <message>
        <source>Penalty &amp; Times Settings</source>
        <translation>罚分与时间设置</translation>
    </message>
    <message>
        <source>Penalty &amp; Times
Settings</source>
        <translation>罚分与时间
设置</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>General
Settings</source>
        <translation>常规
设置</translation>
    </message>
</context>
<context>
    <name>MenuShowJumpingModel</name>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>电脑通信</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
</context>
<context>
    <name>MenuSimpleStopwatchModel</name>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>打印输出</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>赛马场序列</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>计算机通信</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>选择配置</translation>
    </message>
    <message>
        <source>Disqualified/DNS/DNF</source>
        <translation>取消资格/DNS/DNF</translation>
    </message>
</context>
<context>
    <name>MenuSingleStartModel</name>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
</context>
<context>
    <name>MenuSpeedBasesSettingsModel</name>
    <message>
        <source>Average speed base length</source>
        <translation>平均速度基线长度</translation>
    </message>
    <message>
        <source>Radio speed base length</source>
        <translation>无线测速基线长度</translation>
    </message>
    <message>
        <source>Speed Settings</source>
        <translation>速度设置</translation>
    </message>
</context>
<context>
    <name>MenuSwimmingModel</name>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Printouts</source>
        <translation>打印输出</translation>
    </message>
    <message>
        <source>Disqualified</source>
        <translation>取消资格</translation>
    </message>
    <message>
        <source>Computer Communication</source>
        <translation>计算机通信</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>SELECT CONFIGURATION</source>
        <translation>选择配置</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
</context>
<context>
    <name>MenuSynchroModel</name>
    <message>
        <source>Test Synchro</source>
        <translation>测试同步</translation>
    </message>
    <message>
        <source>Set Synchronization</source>
        <translation>设置同步</translation>
    </message>
    <message>
        <source>Modify Synchro</source>
        <translation>修改同步</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS 和时区</translation>
    </message>
    <message>
        <source>Synchro Output</source>
        <translation>同步输出</translation>
    </message>
</context>
<context>
    <name>MenuTestHardwareModel</name>
    <message>
        <source>Status Line</source>
        <translation>线路状态</translation>
    </message>
    <message>
        <source>Test Radio Signal</source>
        <translation>测试无线信号</translation>
    </message>
</context>
<context>
    <name>MenuTrainingLightModel</name>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
</context>
<context>
    <name>MenuVintageCarsTrainingModel</name>
    <message>
        <source>Athletes</source>
        <translation>运动员</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ModemConfiguration</name>
    <message>
        <source>Modem</source>
        <translation>调制解调器</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Add Number</source>
        <translation>添加号码</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>呼叫</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>接听</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Insert the phone number</source>
        <translation>请输入电话号码</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Serial type</source>
        <translation>串口类型</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>运营商</translation>
    </message>
    <message>
        <source>SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <source>Print net time</source>
        <translation>打印净时间</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Force arrival times on displayboard</source>
        <translation>在显示屏上强制显示到达时间</translation>
    </message>
</context>
<context>
    <name>ModifySynchro</name>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Time has been modified</source>
        <translation>时间已修改</translation>
    </message>
    <message>
        <source>Delta time</source>
        <translation>时间差</translation>
    </message>
    <message>
        <source>Delta date</source>
        <translation>日期差</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>修改时间</translation>
    </message>
</context>
<context>
    <name>NewReleaseAvailable</name>
    <message>
        <source>New release is available: </source>
        <translation>有新版本可用: </translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>NextToItem</name>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Chall.</source>
        <extracomment>Challenge</extracomment>
        <translation>挑战</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>Forerunner</extracomment>
        <translation>开</translation>
    </message>
</context>
<context>
    <name>OffLineDataTransmission</name>
    <message>
        <source>OffLine data Transmission</source>
        <translation>离线数据传输</translation>
    </message>
    <message>
        <source>Send data</source>
        <translation>发送数据</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>赛段</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>时刻</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>总时间</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>轮次时间</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>圈时间</translation>
    </message>
    <message>
        <source>Dns/Dnf/Disq</source>
        <translation>DNS/DNF/取消资格</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Press ESC to quit</source>
        <translation>按 ESC 退出</translation>
    </message>
    <message>
        <source>Wait please...</source>
        <translation>请稍候...</translation>
    </message>
</context>
<context>
    <name>OnLineDataOutputSetup</name>
    <message>
        <source>OnLine data output setup</source>
        <translation>在线数据输出设置</translation>
    </message>
    <message>
        <source>Times of day</source>
        <translation>时刻</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>总时间</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>轮次时间</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>圈时间</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
</context>
<context>
    <name>OnlineRankingForm.ui</name>
    <message>
        <source>Rank</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>净时间</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>时间差</translation>
    </message>
</context>
<context>
    <name>OnlineStartingListForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>出发时间</translation>
    </message>
</context>
<context>
    <name>OscillatorCalibrationPanel</name>
    <message>
        <source>Press button to start calibration</source>
        <translation>按下按钮开始校准</translation>
    </message>
    <message>
        <source>Press button to start the test</source>
        <translation>按下按钮开始测试</translation>
    </message>
    <message>
        <source>STOP CALIBRATION</source>
        <translation>停止校准</translation>
    </message>
    <message>
        <source>START CALIBRATION</source>
        <translation>开始校准</translation>
    </message>
    <message>
        <source>STOP TEST</source>
        <translation>停止测试</translation>
    </message>
    <message>
        <source>START TEST</source>
        <translation>开始测试</translation>
    </message>
</context>
<context>
    <name>OtherPrintout</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>查找号码</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>查找 #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>轮次输入错误</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Insert the bib</source>
        <translation>请输入号码</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>请输入行号</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
</context>
<context>
    <name>PDFPrinter</name>
    <message>
        <source>Combined</source>
        <translation>综合</translation>
    </message>
    <message>
        <source>Only General</source>
        <translation>仅总成绩</translation>
    </message>
    <message>
        <source>Only By runs</source>
        <translation>仅按轮次</translation>
    </message>
    <message>
        <source>Only By athletes</source>
        <translation>仅按运动员</translation>
    </message>
    <message>
        <source>General</source>
        <translation>总成绩</translation>
    </message>
    <message>
        <source>By runs</source>
        <translation>按轮次</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>第 %1 轮</translation>
    </message>
    <message>
        <source>By athletes</source>
        <translation>按运动员</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>无组别</translation>
    </message>
    <message>
        <source>By groups</source>
        <translation>按组别</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>成绩</translation>
    </message>
    <message>
        <source>Report type</source>
        <translation>报告类型</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>无数据</translation>
    </message>
</context>
<context>
    <name>PanneroEmulatorForm.ui</name>
    <message>
        <source>Displayboard emulator</source>
        <translation>显示屏模拟器</translation>
    </message>
</context>
<context>
    <name>PcOnlinePages</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>Events sent again</source>
        <translation>事件已重新发送</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel 文件导出完成</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>导出 Excel 文件出错</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Skip Event</source>
        <translation>跳过事件</translation>
    </message>
    <message>
        <source>Annul Event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>全部跳过</translation>
    </message>
    <message>
        <source>Annul All</source>
        <translation>全部作废</translation>
    </message>
    <message>
        <source>Resend Events</source>
        <translation>重发事件</translation>
    </message>
    <message>
        <source>No function on this key now</source>
        <translation>此键当前无功能</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>逻辑</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>请先选择一行</translation>
    </message>
</context>
<context>
    <name>PrgCountdown</name>
    <message>
        <source>Single</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>循环</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>初始时间</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>删除事件</translation>
    </message>
</context>
<context>
    <name>PrgCountdownForm</name>
    <message>
        <source>Init Time</source>
        <translation>初始时间</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>循环</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>重复</translation>
    </message>
</context>
<context>
    <name>PrgDualTimer</name>
    <message>
        <source>RED</source>
        <translation type="vanished">红</translation>
    </message>
    <message>
        <source>R</source>
        <comment>RED</comment>
        <translation type="vanished">R</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation type="vanished">蓝</translation>
    </message>
    <message>
        <source>B</source>
        <comment>BLUE</comment>
        <translation type="vanished">B</translation>
    </message>
    <message>
        <source>WHITE</source>
        <translation type="vanished">白</translation>
    </message>
    <message>
        <source>W</source>
        <comment>WHITE</comment>
        <translation type="vanished">W</translation>
    </message>
    <message>
        <source>GREEN</source>
        <translation type="vanished">绿</translation>
    </message>
    <message>
        <source>G</source>
        <comment>GREEN</comment>
        <translation type="vanished">G</translation>
    </message>
    <message>
        <source>YELLOW</source>
        <translation type="vanished">黄</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>YELLOW</comment>
        <translation type="vanished">Y</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Starting Lists</source>
        <translation>出发名单</translation>
    </message>
    <message>
        <source>Rankings</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>编辑事件</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>资格赛</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>1/16 决赛</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>1/8 决赛</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>1/4 决赛</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>半决赛</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>决赛</translation>
    </message>
</context>
<context>
    <name>PrgDualTimerForm</name>
    <message>
        <source>Forerunner</source>
        <translation>开路员</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>圈数</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Fast
Edit</source>
        <translation>快速
编辑</translation>
    </message>
</context>
<context>
    <name>PrgParallelSlalom</name>
    <message>
        <source>Running</source>
        <translation>计时中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Start light</source>
        <translation>起点信号灯</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>差距</translation>
    </message>
</context>
<context>
    <name>PrgPcOnline</name>
    <message>
        <source>Tube
Filter</source>
        <translation>压力管
筛选</translation>
    </message>
    <message>
        <source>START
Filter</source>
        <translation>起点
筛选</translation>
    </message>
    <message>
        <source>Manual
Filter</source>
        <translation>手动
筛选</translation>
    </message>
    <message>
        <source>STOP
Filter</source>
        <translation>终点
筛选</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>显示
作废</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>圈
筛选</translation>
    </message>
    <message>
        <source>Show
Stations</source>
        <translation>显示
计时点</translation>
    </message>
    <message>
        <source>Event in
Memory</source>
        <translation>缓存
事件</translation>
    </message>
    <message>
        <source>Reprint</source>
        <translation>重新打印</translation>
    </message>
    <message>
        <source>Holdoff Time T.</source>
        <translation>压力管屏蔽</translation>
    </message>
    <message>
        <source>Holdoff Time M.</source>
        <translation>手动屏蔽</translation>
    </message>
    <message>
        <source>Fast Tube</source>
        <translation>快速压力管</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>查找号码</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>查找 #</translation>
    </message>
    <message>
        <source>Advance Tube</source>
        <translation>推进压力管</translation>
    </message>
    <message>
        <source>Filter Bib</source>
        <translation>号码筛选</translation>
    </message>
    <message>
        <source>Delete Filter</source>
        <translation>清除筛选</translation>
    </message>
    <message>
        <source>Select a row first</source>
        <translation>请先选择一行</translation>
    </message>
    <message>
        <source>Please insert the number</source>
        <translation>请输入号码</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Tubes [ms]</source>
        <translation>输入压力管屏蔽时间 [ms]</translation>
    </message>
    <message>
        <source>Insert the Holdoff Time for the Manuals [ms]</source>
        <translation>输入手动事件屏蔽时间 [ms]</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>此列不可编辑</translation>
    </message>
    <message>
        <source>Please insert the number of tubes</source>
        <translation>请输入压力管数量</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>逻辑</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>物理</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Passages:</source>
        <translation>通过数:</translation>
    </message>
    <message>
        <source>Running:</source>
        <translation>实时:</translation>
    </message>
    <message>
        <source>Tubes:</source>
        <translation>压力管:</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>缓存: </translation>
    </message>
    <message>
        <source>Station</source>
        <translation>计时点</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStart</name>
    <message>
        <source>START
Filter</source>
        <translation>起点
筛选</translation>
    </message>
    <message>
        <source>LAP
Filter</source>
        <translation>圈
筛选</translation>
    </message>
    <message>
        <source>Show
Annulled</source>
        <translation>显示
作废</translation>
    </message>
    <message>
        <source>Start
List</source>
        <translation>出发
名单</translation>
    </message>
    <message>
        <source>Rep</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>Sema</source>
        <translation>信号灯</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Sema Settings</source>
        <translation>信号灯设置</translation>
    </message>
    <message>
        <source>Disable Forer.</source>
        <translation>关闭开路员</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>开路员</translation>
    </message>
    <message>
        <source>Switch the start light off first</source>
        <translation>请先关闭起点信号灯</translation>
    </message>
    <message>
        <source>This column can&apos;t be edited</source>
        <translation>此列不可编辑</translation>
    </message>
</context>
<context>
    <name>PrgPcOnlineStartForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>逻辑</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>物理</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Mem: </source>
        <translation>缓存: </translation>
    </message>
    <message>
        <source>FALSE START</source>
        <translation>抢跑</translation>
    </message>
</context>
<context>
    <name>PrgShowJumping</name>
    <message>
        <source>Insert the new value</source>
        <translation>请输入新值</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>按 ALT + ENTER 继续</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>PrgShowJumpingForm.ui</name>
    <message>
        <source>Memo</source>
        <translation>备忘</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Out of Race</source>
        <translation>退出比赛</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>最大时间</translation>
    </message>
    <message>
        <source>Time Limit</source>
        <translation>限制时间</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>阶段</translation>
    </message>
    <message>
        <source>Forerunner</source>
        <translation>开路员</translation>
    </message>
    <message>
        <source>Total Penalty</source>
        <translation>总罚分</translation>
    </message>
    <message>
        <source>TP</source>
        <translation>TP</translation>
    </message>
    <message>
        <source>Penalty</source>
        <translation>罚分</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Time Correction</source>
        <translation>时间修正</translation>
    </message>
    <message>
        <source>CT</source>
        <translation>CT</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>T &gt; Max Time</source>
        <translation>T &gt; 最大时间</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatch</name>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>N.</source>
        <comment>Number</comment>
        <translation>号</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>向前</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>向后</translation>
    </message>
    <message>
        <source>Set last lap</source>
        <translation>设置最后一圈</translation>
    </message>
    <message>
        <source>Lap Number</source>
        <translation>圈数</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Init Time</source>
        <translation>初始时间</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>试次</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Modify Start</source>
        <translation>修改起跑</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Delete last Ev.</source>
        <translation>删除最后事件</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Pause Time</source>
        <translation>暂停计时</translation>
    </message>
    <message>
        <source>Duplicate Event</source>
        <translation>复制事件</translation>
    </message>
    <message>
        <source>ALT + ENTER to continue</source>
        <translation>按 ALT + ENTER 继续</translation>
    </message>
    <message>
        <source>Hippodrome Sequences</source>
        <translation>赛马场序列</translation>
    </message>
    <message>
        <source>START TIME: </source>
        <translation>起跑时间: </translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>号码输入错误</translation>
    </message>
</context>
<context>
    <name>PrgSimpleStopwatchForm.ui</name>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>圈时间</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>差距</translation>
    </message>
    <message>
        <source>Nr</source>
        <comment>Number</comment>
        <translation>号</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Lap Sp.</source>
        <translation>圈速</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>试次</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
</context>
<context>
    <name>PrgSingleStart</name>
    <message>
        <source>Start</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>中间点</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>Edit events</source>
        <translation>编辑事件</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>第 %1 轮</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>天</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>保持时间</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>信号灯</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
</context>
<context>
    <name>PrgSwimming</name>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Lap Numer</source>
        <translation>圈号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Rk</source>
        <comment>Rank</comment>
        <translation>名次</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>作废比赛</translation>
    </message>
    <message>
        <source>Select the printout mode</source>
        <translation>选择打印模式</translation>
    </message>
    <message>
        <source>Print all races?</source>
        <translation>打印所有比赛？</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>更改重新就绪时间</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>比赛列表</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>PrgSwimmingForm.ui</name>
    <message>
        <source>Qualifications</source>
        <translation>资格赛</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>八分之一决赛</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>四分之一决赛</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>半决赛</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>决赛</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>预赛</translation>
    </message>
    <message>
        <source>Crawl</source>
        <translation>自由泳</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>蛙泳</translation>
    </message>
    <message>
        <source>Backstroke</source>
        <translation>仰泳</translation>
    </message>
    <message>
        <source>Butterfly</source>
        <translation>蝶泳</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation>海豚泳</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>混合</translation>
    </message>
    <message>
        <source>Men</source>
        <translation>男子</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>女子</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>泳姿</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>重新就绪 [s]</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>距离[m]</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>LANE</source>
        <translation>泳道</translation>
    </message>
    <message>
        <source>M</source>
        <translation>男</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Time List</source>
        <translation>时间列表</translation>
    </message>
    <message>
        <source>Time Sequence</source>
        <translation>时间顺序</translation>
    </message>
    <message>
        <source>Missing List</source>
        <translation>缺失列表</translation>
    </message>
</context>
<context>
    <name>PrgTrainingLight</name>
    <message>
        <source>Training light</source>
        <translation>训练灯</translation>
    </message>
    <message>
        <source>Missed gate</source>
        <translation>漏门</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
</context>
<context>
    <name>PrgVintageCarsTraining</name>
    <message>
        <source>Vintage cars training</source>
        <translation>老爷车训练</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Lap time</source>
        <translation>圈时间</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>赛段</translation>
    </message>
    <message>
        <source>Ref.</source>
        <translation>参考</translation>
    </message>
    <message>
        <source>Avg dev.</source>
        <translation>平均偏差</translation>
    </message>
    <message>
        <source>Sum dev.</source>
        <translation>偏差总和</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>赛段</translation>
    </message>
    <message>
        <source>Tubes</source>
        <translation>压力管</translation>
    </message>
    <message>
        <source>Edit tubes</source>
        <translation>编辑压力管</translation>
    </message>
    <message>
        <source>Stretch %1: the time is not valid</source>
        <translation>区段 %1：时间无效</translation>
    </message>
    <message>
        <source>The tube sequence is not valid</source>
        <translation>压力管顺序无效</translation>
    </message>
    <message>
        <source>Tube sequence saved</source>
        <translation>压力管顺序已保存</translation>
    </message>
    <message>
        <source>Tube sequence</source>
        <translation>压力管顺序</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>参考时间</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>全部打印</translation>
    </message>
</context>
<context>
    <name>PrinterSettings</name>
    <message>
        <source>Printer Settings</source>
        <translation>打印机设置</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Printout</source>
        <translation>打印</translation>
    </message>
</context>
<context>
    <name>PrintoutEventsList</name>
    <message>
        <source>No events</source>
        <translation>没有事件</translation>
    </message>
</context>
<context>
    <name>PrintoutLimits</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>查找 #</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>轮次输入错误</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel 文件导出完成</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>导出 Excel 文件出错</translation>
    </message>
    <message>
        <source>Insert the row number</source>
        <translation>请输入行号</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>From Time</source>
        <translation>起始时间</translation>
    </message>
    <message>
        <source>From Date</source>
        <translation>起始日期</translation>
    </message>
    <message>
        <source>To Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>To Date</source>
        <translation>结束日期</translation>
    </message>
    <message>
        <source>Last # events</source>
        <translation>最近 # 个事件</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>START</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Annulled</source>
        <translation>已作废</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>标记</translation>
    </message>
</context>
<context>
    <name>ProtocolType</name>
    <message>
        <source>Protocol Type</source>
        <translation>协议类型</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ranking</source>
        <translation type="vanished">排名</translation>
    </message>
</context>
<context>
    <name>Qiv2NetConfiguration</name>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Send Events</source>
        <translation>发送事件</translation>
    </message>
    <message>
        <source>Send Athletes</source>
        <translation>发送运动员</translation>
    </message>
    <message>
        <source>Send Starting Lists</source>
        <translation>发送出发名单</translation>
    </message>
    <message>
        <source>Send Groups</source>
        <translation>发送分组</translation>
    </message>
    <message>
        <source>Send Displayboards</source>
        <translation>发送显示屏</translation>
    </message>
    <message>
        <source>Send Configuration</source>
        <translation>发送配置</translation>
    </message>
    <message>
        <source>Print Data From Net</source>
        <translation>打印来自网络的数据</translation>
    </message>
    <message>
        <source>Configuration From Net</source>
        <translation>来自网络的配置</translation>
    </message>
    <message>
        <source>Displayboards From Net</source>
        <translation>来自网络的显示屏</translation>
    </message>
    <message>
        <source>Synched</source>
        <translation>已同步</translation>
    </message>
    <message>
        <source>SN Master</source>
        <translation>主机 SN</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>End Point</source>
        <translation>端点</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>字节</translation>
    </message>
</context>
<context>
    <name>RaceConfigSwimming</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source># Impulses</source>
        <translation># 脉冲</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>圈数</translation>
    </message>
    <message>
        <source>Error in inserting value in %1</source>
        <translation>在 %1 中输入数值出错</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
</context>
<context>
    <name>RaceConfigSwimmingForm.ui</name>
    <message>
        <source>Laps</source>
        <translation>圈数</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Distance[m]</source>
        <translation>距离[m]</translation>
    </message>
    <message>
        <source>Rearm [s]</source>
        <translation>重新就绪 [s]</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>泳姿</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>泳道</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>RaceConfiguration</name>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>INSERT THE RACE DATA</source>
        <translation>输入比赛数据</translation>
    </message>
</context>
<context>
    <name>RaceData</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>比赛名称</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
</context>
<context>
    <name>RaceList</name>
    <message>
        <source>Recall</source>
        <translation>调出</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete the race %1</source>
        <translation>删除比赛 %1</translation>
    </message>
    <message>
        <source>Race name</source>
        <translation>比赛名称</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>没有比赛</translation>
    </message>
</context>
<context>
    <name>Rank, Lane</name>
    <message>
        <source>R   L%3.1u</source>
        <translation>R   L%3.1u</translation>
    </message>
</context>
<context>
    <name>Rank, Number</name>
    <message>
        <source>R   N%3.1u</source>
        <translation>R   N%3.1u</translation>
    </message>
</context>
<context>
    <name>Ranking</name>
    <message>
        <source>Hide online</source>
        <translation>隐藏在线排名</translation>
    </message>
    <message>
        <source>Online ranking</source>
        <translation>在线排名</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Net time</source>
        <translation>净时间</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>时间差</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>暂无成绩</translation>
    </message>
    <message>
        <source>PDF saved: %1</source>
        <translation>PDF 已保存：%1</translation>
    </message>
    <message>
        <source>Error to save the PDF file</source>
        <translation>保存 PDF 文件出错</translation>
    </message>
</context>
<context>
    <name>RawEventsBoxForm.ui</name>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>逻辑</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>物理</translation>
    </message>
    <message>
        <source>Net Time</source>
        <translation>净时间</translation>
    </message>
</context>
<context>
    <name>ReferenceData</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>压力管</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting number</source>
        <translation>号码输入错误</translation>
    </message>
    <message>
        <source>No reference data: F1 adds a sector</source>
        <translation>无参考数据：F1 添加区段</translation>
    </message>
</context>
<context>
    <name>ReferenceDataForm.ui</name>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>- SEC</source>
        <translation>- 秒</translation>
    </message>
    <message>
        <source>SECTOR TIME</source>
        <translation>区段时间</translation>
    </message>
    <message>
        <source>+ SEC</source>
        <translation>+ 秒</translation>
    </message>
</context>
<context>
    <name>RowDel</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>SemaSequence</name>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Yellow Pixel</source>
        <translation>黄色像素</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Bip</source>
        <translation>哔</translation>
    </message>
    <message>
        <source>Boop</source>
        <translation>嘟</translation>
    </message>
    <message>
        <source>Long Bip</source>
        <translation>长哔</translation>
    </message>
    <message>
        <source>Long Boop</source>
        <translation>长嘟</translation>
    </message>
    <message>
        <source>False</source>
        <translation>抢跑</translation>
    </message>
    <message>
        <source>No False</source>
        <translation>无抢跑</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>高山滑雪</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>北欧滑雪</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>拉力赛</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>赛前测试</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>爬坡赛（无倒计时）</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>爬坡赛（倒计时）</translation>
    </message>
    <message>
        <source>Copy from</source>
        <translation>复制自</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Export File</source>
        <translation>导出文件</translation>
    </message>
    <message>
        <source>Add step</source>
        <translation>添加步骤</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Copy sequence from</source>
        <translation>复制序列自</translation>
    </message>
    <message>
        <source>Reset this sequence to default</source>
        <translation>将此序列重置为默认值</translation>
    </message>
    <message>
        <source>Export file done</source>
        <translation>文件导出完成</translation>
    </message>
    <message>
        <source>Error to export file</source>
        <translation>导出文件时出错</translation>
    </message>
    <message>
        <source>Signal Lights</source>
        <translation>信号灯</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>信号灯</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>提示音</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>抢跑</translation>
    </message>
</context>
<context>
    <name>SemaSettings</name>
    <message>
        <source>Signal Lights</source>
        <translation>信号灯</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Auto Start</source>
        <translation>自动出发</translation>
    </message>
    <message>
        <source>Alpine ski</source>
        <translation>高山滑雪</translation>
    </message>
    <message>
        <source>Nordik ski</source>
        <translation>北欧滑雪</translation>
    </message>
    <message>
        <source>Rally</source>
        <translation>拉力赛</translation>
    </message>
    <message>
        <source>Shakedown</source>
        <translation>赛前测试</translation>
    </message>
    <message>
        <source>Up hill no Countdown</source>
        <translation>爬坡赛（无倒计时）</translation>
    </message>
    <message>
        <source>Up hill Countdown</source>
        <translation>爬坡赛（倒计时）</translation>
    </message>
    <message>
        <source>Personal 1</source>
        <translation>自定义 1</translation>
    </message>
    <message>
        <source>Personal 2</source>
        <translation>自定义 2</translation>
    </message>
    <message>
        <source>Personal 3</source>
        <translation>自定义 3</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>仅红灯</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>红灯闪烁</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>全部点亮</translation>
    </message>
    <message>
        <source>No displayboard</source>
        <translation>无显示屏</translation>
    </message>
    <message>
        <source>2 Pannero</source>
        <translation>2 Pannero</translation>
    </message>
    <message>
        <source>4 Pannero</source>
        <translation>4 Pannero</translation>
    </message>
    <message>
        <source>Pelora</source>
        <translation>Pelora</translation>
    </message>
    <message>
        <source>Pelora LED</source>
        <translation>Pelora LED</translation>
    </message>
    <message>
        <source>Active Sequence</source>
        <translation>当前序列</translation>
    </message>
    <message>
        <source>Sequence mode</source>
        <translation>序列模式</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>序列</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>提示抢跑</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>自动创建出发</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>信号灯关闭时跳过事件</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>出发时间</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>出发日期</translation>
    </message>
    <message>
        <source>Repetition Time</source>
        <translation>重复间隔</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>从下一分钟重新开始</translation>
    </message>
    <message>
        <source>Restart with next full minute after a pause</source>
        <translation>暂停后从下一个整分钟重新开始</translation>
    </message>
    <message>
        <source>Internal sound</source>
        <translation>内部声音</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>序列禁用时显示</translation>
    </message>
    <message>
        <source>Displayboard type</source>
        <translation>显示屏类型</translation>
    </message>
    <message>
        <source>False start from(0=disabled): -</source>
        <translation>抢跑起始 (0=禁用): -</translation>
    </message>
    <message>
        <source>False start to(0=disabled): +</source>
        <translation>抢跑截止 (0=禁用): +</translation>
    </message>
    <message>
        <source>Logic Channel for Track 1</source>
        <translation>赛道 1 的逻辑通道</translation>
    </message>
    <message>
        <source>Logic Channel for Track 2</source>
        <translation>赛道 2 的逻辑通道</translation>
    </message>
</context>
<context>
    <name>Serialout</name>
    <message>
        <source>Serialout</source>
        <translation>串口输出</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimming</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Lap length</source>
        <translation>圈长</translation>
    </message>
    <message>
        <source>Pool length</source>
        <translation>泳池长度</translation>
    </message>
</context>
<context>
    <name>SessionConfigSwimmingForm.ui</name>
    <message>
        <source>Pool length</source>
        <translation>泳池长度</translation>
    </message>
    <message>
        <source>Lane</source>
        <translation>泳道</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Use bibs</source>
        <translation>使用号码</translation>
    </message>
    <message>
        <source>Print headers</source>
        <translation>打印页眉</translation>
    </message>
    <message>
        <source>Use Lane 0/9</source>
        <translation>使用0/9泳道</translation>
    </message>
    <message>
        <source>Right To Left</source>
        <translation>从右到左</translation>
    </message>
    <message>
        <source>Bottom to up</source>
        <translation>从下到上</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>SettingsDualTimer</name>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总成绩</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>不同名次</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>相同名次</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>相同名次（连续）</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>显示类型</translation>
    </message>
    <message>
        <source>LAP holdoff time[s]</source>
        <translation>LAP 屏蔽时间 [s]</translation>
    </message>
    <message>
        <source>Number of events (Lap&gt;&gt;Stop)</source>
        <translation>事件数 (圈&gt;&gt;终点)</translation>
    </message>
    <message>
        <source>Set the Number of events (Lap &gt;&gt; Stop)</source>
        <translation>设置事件数 (圈 &gt;&gt; 终点)</translation>
    </message>
    <message>
        <source>Color on Left</source>
        <translation>左侧颜色</translation>
    </message>
    <message>
        <source>Color on Left on Displayboard</source>
        <translation>显示屏左侧颜色</translation>
    </message>
    <message>
        <source>Discard half turn</source>
        <translation>舍弃半圈</translation>
    </message>
    <message>
        <source>Reverse Initial Direction</source>
        <translation>反转初始方向</translation>
    </message>
    <message>
        <source>Invert Track After Start</source>
        <translation>出发后交换赛道</translation>
    </message>
    <message>
        <source>Break line after event</source>
        <translation>事件后换行</translation>
    </message>
    <message>
        <source>Set automatically LCK after every event</source>
        <translation>每个事件后自动设置 LCK</translation>
    </message>
    <message>
        <source>Use Phase Bracket</source>
        <translation>使用阶段对阵表</translation>
    </message>
    <message>
        <source>Ranking by Challenges</source>
        <translation>按对决排名</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>打印时刻</translation>
    </message>
    <message>
        <source>Print all net times at stop</source>
        <translation>终点时打印所有净时间</translation>
    </message>
    <message>
        <source>Use bib number in flag</source>
        <translation>在旗帜中使用号码布号码</translation>
    </message>
    <message>
        <source>Ranking N best run</source>
        <translation>按 N 个最佳轮次排名</translation>
    </message>
    <message>
        <source>Set the number of run for best time</source>
        <translation>设置计算最佳时间的轮次数</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>并列模式</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>设置时间相同时的显示方式</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>显示锁定菜单</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>打开线路后显示锁定事件窗口</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>日期输入错误</translation>
    </message>
</context>
<context>
    <name>SettingsPageForm.ui</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
</context>
<context>
    <name>SettingsPcOnline</name>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Holdoff Time T.[ms]</source>
        <translation>压力管屏蔽时间 [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event</source>
        <translation>压力管事件的屏蔽时间</translation>
    </message>
    <message>
        <source>Holdoff Time M.[ms]</source>
        <translation>手动屏蔽时间 [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of manual event</source>
        <translation>手动事件的屏蔽时间</translation>
    </message>
    <message>
        <source>Holdoff Time Fast Tube [ms]</source>
        <translation>快速压力管屏蔽时间 [ms]</translation>
    </message>
    <message>
        <source>Holdoff time of tube event with Fast Tube enabled</source>
        <translation>启用快速压力管时压力管事件的屏蔽时间</translation>
    </message>
    <message>
        <source>Max passage time [s]</source>
        <translation>最长通过时间 [s]</translation>
    </message>
    <message>
        <source>Confirm time [s]</source>
        <translation>确认时间 [s]</translation>
    </message>
    <message>
        <source>Maximum time of the vehicle passage</source>
        <translation>车辆通过的最长时间</translation>
    </message>
    <message>
        <source>Time to confirm the event</source>
        <translation>确认事件的时间</translation>
    </message>
    <message>
        <source>Time to insert number [s]</source>
        <translation>输入号码时间 [s]</translation>
    </message>
    <message>
        <source>Time to insert number if doesn&apos;t exist the number (0 = disabled)</source>
        <translation>无号码时输入号码的时间 (0 = 禁用)</translation>
    </message>
    <message>
        <source>Print skipped events</source>
        <translation>打印已跳过事件</translation>
    </message>
    <message>
        <source>Number of events to resend</source>
        <translation>重发事件数量</translation>
    </message>
    <message>
        <source>(0 = All)</source>
        <translation>(0 = 全部)</translation>
    </message>
    <message>
        <source>Check events</source>
        <translation>检查事件</translation>
    </message>
    <message>
        <source>Check if event already exist</source>
        <translation>检查事件是否已存在</translation>
    </message>
    <message>
        <source>Send only events with number</source>
        <translation>仅发送有号码的事件</translation>
    </message>
    <message>
        <source>Send only events with valid bib number</source>
        <translation>仅发送号码有效的事件</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>始终处于编辑状态</translation>
    </message>
    <message>
        <source>Print time immediately</source>
        <translation>立即打印时间</translation>
    </message>
    <message>
        <source>Bibs mode</source>
        <translation>号码模式</translation>
    </message>
    <message>
        <source>Set the bib after an event</source>
        <translation>事件后如何设置号码</translation>
    </message>
    <message>
        <source>Clear bib</source>
        <translation>清除号码</translation>
    </message>
    <message>
        <source>Maintain bib</source>
        <translation>保留号码</translation>
    </message>
    <message>
        <source>Increase bib</source>
        <translation>号码递增</translation>
    </message>
    <message>
        <source>Decrease bib</source>
        <translation>号码递减</translation>
    </message>
    <message>
        <source>New event after change</source>
        <translation>修改后新建事件</translation>
    </message>
    <message>
        <source>Annull the previous event and create a new event with changes</source>
        <translation>作废原事件并按修改内容新建事件</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>列表刷新时间 [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>列表刷新时间（秒）。0 表示禁用</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>显示锁定菜单</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>打开线路后显示锁定事件窗口</translation>
    </message>
</context>
<context>
    <name>SettingsPenaltyShowJumping</name>
    <message>
        <source>Start time</source>
        <translation>出发时间</translation>
    </message>
    <message>
        <source>Max time</source>
        <translation>最大时间</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>限制时间</translation>
    </message>
    <message>
        <source>Coefficient Max Time</source>
        <translation>最大时间系数</translation>
    </message>
    <message>
        <source>Seconds for Point</source>
        <translation>每积分秒数</translation>
    </message>
    <message>
        <source>Settings Phase 1</source>
        <translation>第1阶段设置</translation>
    </message>
    <message>
        <source>Settings Phase 2</source>
        <translation>第2阶段设置</translation>
    </message>
    <message>
        <source>Settings Single Phase</source>
        <translation>单阶段设置</translation>
    </message>
    <message>
        <source>Max time F1 must be lower than Max time F1+F2!</source>
        <translation>F1 最大时间必须小于 F1+F2 最大时间！</translation>
    </message>
    <message>
        <source>Max time F1+F2 must be greater than Max time F1!</source>
        <translation>F1+F2 最大时间必须大于 F1 最大时间！</translation>
    </message>
    <message>
        <source>Print changed events</source>
        <translation>打印已更改事件</translation>
    </message>
    <message>
        <source>Send changed events</source>
        <translation>发送已更改事件</translation>
    </message>
</context>
<context>
    <name>SettingsPhasesShowJumping</name>
    <message>
        <source>Phases Settings</source>
        <translation>阶段设置</translation>
    </message>
    <message>
        <source>Track configuration</source>
        <translation>赛道配置</translation>
    </message>
    <message>
        <source>START</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>AUX / RADIO LAP 1</source>
        <translation>AUX / RADIO LAP 1</translation>
    </message>
    <message>
        <source>RADIO LAP 2</source>
        <translation>RADIO LAP 2</translation>
    </message>
    <message>
        <source>Concourse</source>
        <translation>赛制</translation>
    </message>
    <message>
        <source>Set the Concourse type</source>
        <translation>设置赛制</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单一</translation>
    </message>
    <message>
        <source>2, single score</source>
        <translation>两阶段，单一成绩</translation>
    </message>
    <message>
        <source>2, two scores</source>
        <translation>两阶段，两个成绩</translation>
    </message>
    <message>
        <source>Consecutive Barrage</source>
        <translation>连续附加赛</translation>
    </message>
    <message>
        <source>Race to point</source>
        <translation>积分赛</translation>
    </message>
    <message>
        <source>Race to point (take delet.)</source>
        <translation>积分赛（含已删除）</translation>
    </message>
    <message>
        <source>FISE Table first phase</source>
        <translation>第一阶段 FISE 表</translation>
    </message>
    <message>
        <source>FISE Table</source>
        <translation>FISE 表</translation>
    </message>
    <message>
        <source>Set the FISE Table for first phase</source>
        <translation>设置第一阶段的 FISE 表</translation>
    </message>
    <message>
        <source>Set the FISE Table</source>
        <translation>设置 FISE 表</translation>
    </message>
    <message>
        <source>FISE Table second phase</source>
        <translation>第二阶段 FISE 表</translation>
    </message>
    <message>
        <source>Set the FISE Table for second phase</source>
        <translation>设置第二阶段的 FISE 表</translation>
    </message>
    <message>
        <source>End of first phase</source>
        <translation>第一阶段结束</translation>
    </message>
    <message>
        <source>Start of second phase</source>
        <translation>第二阶段开始</translation>
    </message>
    <message>
        <source>End of trial</source>
        <translation>比赛结束</translation>
    </message>
</context>
<context>
    <name>SettingsShowJumping</name>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Delay RadioB Event [1/10s]</source>
        <translation>无线事件延迟 [1/10s]</translation>
    </message>
    <message>
        <source>Add previous run</source>
        <translation>累加上一轮</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the begin</source>
        <translation>开始时加时间和罚分</translation>
    </message>
    <message>
        <source>Time &amp; pen. at the end</source>
        <translation>结束时加时间和罚分</translation>
    </message>
    <message>
        <source>Only penalties at the begin</source>
        <translation>开始时仅加罚分</translation>
    </message>
    <message>
        <source>Only penalties at the end</source>
        <translation>结束时仅加罚分</translation>
    </message>
    <message>
        <source>Only time at the begin</source>
        <translation>开始时仅加时间</translation>
    </message>
    <message>
        <source>Only time at the end</source>
        <translation>结束时仅加时间</translation>
    </message>
    <message>
        <source>Take delay after countdown</source>
        <translation>计入倒计时后的延迟</translation>
    </message>
    <message>
        <source>Ranking based on</source>
        <translation>排名依据</translation>
    </message>
    <message>
        <source>Second phase</source>
        <translation>第二阶段</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总成绩</translation>
    </message>
    <message>
        <source>First phase</source>
        <translation>第一阶段</translation>
    </message>
    <message>
        <source>Point 2nd/Time 1st phase</source>
        <translation>第2阶段积分/第1阶段时间</translation>
    </message>
    <message>
        <source>Optimal time one side</source>
        <translation>最佳时间 单侧</translation>
    </message>
    <message>
        <source>Optimal time two sides</source>
        <translation>最佳时间 双侧</translation>
    </message>
    <message>
        <source>Delete after first phase</source>
        <translation>第1阶段后淘汰</translation>
    </message>
    <message>
        <source>Countdown on displayboard</source>
        <translation>显示屏倒计时</translation>
    </message>
    <message>
        <source>Visualize countdown on displayboard</source>
        <translation>在显示屏上显示倒计时</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>打印时刻</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警报</translation>
    </message>
    <message>
        <source>Auto lines block</source>
        <translation>自动锁定线路</translation>
    </message>
    <message>
        <source>Auto lines block after every event</source>
        <translation>每个事件后自动锁定线路</translation>
    </message>
    <message>
        <source>Take penalty for 2nd phase</source>
        <translation>罚分带入第2阶段</translation>
    </message>
    <message>
        <source>Penalty Ranking</source>
        <translation>罚分排名</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank</source>
        <translation>罚分相同 - 名次相同</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank
(First phase)</source>
        <translation>罚分相同 - 名次相同
（第一阶段）</translation>
    </message>
    <message>
        <source>Equal penalty - equal rank for first phase</source>
        <translation>第一阶段罚分相同 - 名次相同</translation>
    </message>
    <message>
        <source>Time display mode</source>
        <translation>时间显示方式</translation>
    </message>
    <message>
        <source>Set the time display mode</source>
        <translation>设置时间显示方式</translation>
    </message>
    <message>
        <source>Start without countdown</source>
        <translation>无倒计时出发</translation>
    </message>
    <message>
        <source>Add penalty &apos;C&apos; Table</source>
        <translation>累加 &apos;C&apos; Table 罚分</translation>
    </message>
    <message>
        <source>Set how to add penalty &apos;C&apos; Table</source>
        <translation>设置 &apos;C&apos; Table 罚分的累加方式</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>结束时</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>立即</translation>
    </message>
    <message>
        <source>Immediately as T.C.</source>
        <translation>立即作为 T.C.</translation>
    </message>
    <message>
        <source>Penalty from Tolmar</source>
        <translation>来自 Tolmar 的罚分</translation>
    </message>
    <message>
        <source>Point accuracy</source>
        <translation>积分精度</translation>
    </message>
    <message>
        <source>Set the precision of points</source>
        <translation>设置积分精度</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>个位</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>小数位</translation>
    </message>
    <message>
        <source>Hundreds</source>
        <translation>百分位</translation>
    </message>
    <message>
        <source>Thousandth</source>
        <translation>千分位</translation>
    </message>
    <message>
        <source>Max athlete in rank</source>
        <translation>排名中最多运动员数</translation>
    </message>
    <message>
        <source>Ranking enabled</source>
        <translation>启用排名</translation>
    </message>
    <message>
        <source>Set real time ranking enabled</source>
        <translation>启用实时排名</translation>
    </message>
    <message>
        <source>Optimal Time [s]</source>
        <translation>最佳时间 [s]</translation>
    </message>
    <message>
        <source>Set Optimal Time</source>
        <translation>设置最佳时间</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>并列模式</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>设置时间相同时的显示方式</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>不同名次</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>相同名次</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>相同名次（连续）</translation>
    </message>
</context>
<context>
    <name>SettingsSimpleStopwatch</name>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>显示锁定菜单</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>打开线路后显示锁定事件窗口</translation>
    </message>
    <message>
        <source>Print only split time</source>
        <translation>仅打印分段时间</translation>
    </message>
    <message>
        <source>New race after first STOP</source>
        <translation>首次 STOP 后新比赛</translation>
    </message>
    <message>
        <source>Print Time Of Day</source>
        <translation>打印时刻</translation>
    </message>
    <message>
        <source>New race after STOP</source>
        <translation>STOP 后新比赛</translation>
    </message>
    <message>
        <source>LAP holdoff time [s]</source>
        <translation>圈 屏蔽时间 [s]</translation>
    </message>
    <message>
        <source>Stop impulses after arrival</source>
        <translation>到达后的停止脉冲</translation>
    </message>
    <message>
        <source>Stop impulses after arrival number</source>
        <translation>到达编号后的停止脉冲</translation>
    </message>
    <message>
        <source>START like STOP event</source>
        <translation>START 视为 STOP 事件</translation>
    </message>
    <message>
        <source>Print START time</source>
        <translation>打印 START 时间</translation>
    </message>
    <message>
        <source>Groups gap [s]</source>
        <translation>分组间隔 [s]</translation>
    </message>
    <message>
        <source>Print times at new race</source>
        <translation>新比赛时打印时间</translation>
    </message>
    <message>
        <source>Print all net times at new race</source>
        <translation>新比赛时打印所有净时间</translation>
    </message>
    <message>
        <source>Always in edit</source>
        <translation>始终处于编辑状态</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>列表刷新时间 [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>列表刷新时间（秒）。0 表示禁用</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>并列模式</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>设置时间相同时的显示方式</translation>
    </message>
    <message>
        <source>Different rank</source>
        <translation>不同名次</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>相同名次</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>相同名次（连续）</translation>
    </message>
</context>
<context>
    <name>SettingsSwimming</name>
    <message>
        <source>Different rank</source>
        <translation>不同名次</translation>
    </message>
    <message>
        <source>Same rank</source>
        <translation>相同名次</translation>
    </message>
    <message>
        <source>Same rank contiguous</source>
        <translation>相同名次（连续）</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Special length</source>
        <translation>特殊长度</translation>
    </message>
    <message>
        <source>Special lengths</source>
        <translation>特殊长度</translation>
    </message>
    <message>
        <source>Print Time of Day</source>
        <translation>打印时刻</translation>
    </message>
    <message>
        <source>Print skipped times</source>
        <translation>打印跳过的时间</translation>
    </message>
    <message>
        <source>Print manual times</source>
        <translation>打印手动时间</translation>
    </message>
    <message>
        <source>Print times difference</source>
        <translation>打印时间差</translation>
    </message>
    <message>
        <source>Complete official printout</source>
        <translation>完整正式打印</translation>
    </message>
    <message>
        <source>Print manual times and differences in the ufficial printout</source>
        <translation>在正式打印中打印手动时间和差值</translation>
    </message>
    <message>
        <source>Advise difference [1/10s]</source>
        <translation>差值提示 [1/10s]</translation>
    </message>
    <message>
        <source>0 to disable it</source>
        <translation>0 表示禁用</translation>
    </message>
    <message>
        <source>Manual Impulse after [s]</source>
        <translation>手动脉冲延迟 [s]</translation>
    </message>
    <message>
        <source>Manual Impulse after seconds</source>
        <translation>手动脉冲延迟秒数</translation>
    </message>
    <message>
        <source>Touchpad Impulse after [s]</source>
        <translation>触摸板脉冲延迟 [s]</translation>
    </message>
    <message>
        <source>Touchpad Impulse after seconds</source>
        <translation>触摸板脉冲延迟秒数</translation>
    </message>
    <message>
        <source>Show athletes in delay on disp.</source>
        <translation>在显示屏上显示延迟运动员</translation>
    </message>
    <message>
        <source>Show athletes in delay on displayboard</source>
        <translation>在显示屏上显示延迟的运动员</translation>
    </message>
    <message>
        <source>Time to refresh list view [s]</source>
        <translation>列表刷新时间 [s]</translation>
    </message>
    <message>
        <source>Time to refresh list view in seconds. 0 to disable it</source>
        <translation>列表刷新时间（秒）。0 表示禁用</translation>
    </message>
    <message>
        <source>Events to current race</source>
        <translation>事件归入当前比赛</translation>
    </message>
    <message>
        <source>Assign events only to the current race</source>
        <translation>仅将事件分配给当前比赛</translation>
    </message>
    <message>
        <source>Tie mode</source>
        <translation>并列模式</translation>
    </message>
    <message>
        <source>Set the visualization mode when have same time</source>
        <translation>设置时间相同时的显示方式</translation>
    </message>
    <message>
        <source>False start from - [ms]</source>
        <translation>抢跑起始 - [ms]</translation>
    </message>
    <message>
        <source>False start</source>
        <translation>抢跑</translation>
    </message>
    <message>
        <source>False start to + [ms]</source>
        <translation>抢跑截止 + [ms]</translation>
    </message>
    <message>
        <source>Enable Arm Start</source>
        <translation>启用出发预备</translation>
    </message>
    <message>
        <source>Enable the digital pin to drive the start system</source>
        <translation>启用数字引脚以驱动出发系统</translation>
    </message>
    <message>
        <source>Use special length</source>
        <translation>使用特殊长度</translation>
    </message>
    <message>
        <source>Display Locked menu</source>
        <translation>显示锁定菜单</translation>
    </message>
    <message>
        <source>Display locked event windows after opening the line</source>
        <translation>打开线路后显示锁定事件窗口</translation>
    </message>
</context>
<context>
    <name>SignalOutput</name>
    <message>
        <source>Signal sent!</source>
        <translation>信号已发送！</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>Next minute</source>
        <translation>下一分钟</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>SimpleStopwatchThread</name>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>试次</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>LAP</source>
        <translation>LAP</translation>
    </message>
    <message>
        <source>N%-5u</source>
        <comment>Number</comment>
        <translation>N%-5u</translation>
    </message>
    <message>
        <source>SLR</source>
        <comment>Split run</comment>
        <translation>SLR</translation>
    </message>
    <message>
        <source>   T      </source>
        <comment>Time</comment>
        <translation>   T      </translation>
    </message>
    <message>
        <source>RSpe</source>
        <comment>RSpe is Radio speed</comment>
        <translation>RSpe</translation>
    </message>
    <message>
        <source>   Ts%6.6s      </source>
        <comment>Ts is Time speed</comment>
        <translation>   Ts%6.6s      </translation>
    </message>
    <message>
        <source>ASpe</source>
        <comment>ASpe is Average speed</comment>
        <translation>ASpe</translation>
    </message>
    <message>
        <source>LSpe</source>
        <comment>LSpe is lap speed</comment>
        <translation>LSpe</translation>
    </message>
</context>
<context>
    <name>SingleStartArea</name>
    <message>
        <source>Memory</source>
        <translation>缓存</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>StartSynchro</name>
    <message>
        <source>Set Synchronization</source>
        <translation>设置同步</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>确认时间</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>GPS &amp; Time Zone</source>
        <translation>GPS 和时区</translation>
    </message>
</context>
<context>
    <name>StartingList</name>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Import Excel</source>
        <translation>导入 Excel</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>查找号码</translation>
    </message>
    <message>
        <source>Downl. Tavicor</source>
        <translation>下载 Tavicor</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>查找 #</translation>
    </message>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>日期输入错误</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>轮次输入错误</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>删除所选条目</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>删除所有条目</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>号码输入错误</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>该号码已在出发名单中</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>无分组</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>所有分组</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>起始号码输入错误</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>结束号码输入错误</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>增量输入错误</translation>
    </message>
    <message>
        <source>Error in inserting Interval</source>
        <translation>间隔输入错误</translation>
    </message>
    <message>
        <source>Error in inserting Start time</source>
        <translation>出发时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting Start date</source>
        <translation>出发日期输入错误</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>完成！</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>将运动员加入出发名单时出错</translation>
    </message>
    <message>
        <source>Bibo is not available yet</source>
        <translation>Bibo 暂不可用</translation>
    </message>
    <message>
        <source>Gundersen is not available yet</source>
        <translation>Gundersen 暂不可用</translation>
    </message>
    <message>
        <source>Error, please select a group</source>
        <translation>错误，请选择分组</translation>
    </message>
    <message>
        <source>Downloading starting list</source>
        <translation>正在下载出发名单</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel 文件导出完成</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>导出 Excel 文件出错</translation>
    </message>
    <message>
        <source>Import excel file done</source>
        <translation>Excel 文件导入完成</translation>
    </message>
    <message>
        <source>Error to import excel file</source>
        <translation>导入 Excel 文件出错</translation>
    </message>
    <message>
        <source>Export excel file is not available yet</source>
        <translation>暂不支持导出 Excel 文件</translation>
    </message>
    <message>
        <source>Import excel file is not available yet</source>
        <translation>暂不支持导入 Excel 文件</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>数据已发送到网络</translation>
    </message>
</context>
<context>
    <name>StartingListDual</name>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Search Bib</source>
        <translation>查找号码</translation>
    </message>
    <message>
        <source>Search #</source>
        <translation>查找 #</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>总时间</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>轮次时间</translation>
    </message>
    <message>
        <source>Total T. Challenge</source>
        <translation>挑战赛总时间</translation>
    </message>
    <message>
        <source>Run T. Challenge</source>
        <translation>挑战赛轮次时间</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Error in inserting run</source>
        <translation>轮次输入错误</translation>
    </message>
    <message>
        <source>Delete selected item</source>
        <translation>删除所选条目</translation>
    </message>
    <message>
        <source>Delete all items</source>
        <translation>删除所有条目</translation>
    </message>
    <message>
        <source>Error in inserting bib number</source>
        <translation>号码输入错误</translation>
    </message>
    <message>
        <source>This bib number already exist in the starting list</source>
        <translation>该号码已在出发名单中</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>No group</source>
        <translation>无分组</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>所有分组</translation>
    </message>
    <message>
        <source>Error in inserting From number</source>
        <translation>起始号码输入错误</translation>
    </message>
    <message>
        <source>Error in inserting To number</source>
        <translation>结束号码输入错误</translation>
    </message>
    <message>
        <source>Error in inserting Increment</source>
        <translation>增量输入错误</translation>
    </message>
    <message>
        <source>DONE!</source>
        <translation>完成！</translation>
    </message>
    <message>
        <source>Error to insert athlete in starting list</source>
        <translation>将运动员加入出发名单时出错</translation>
    </message>
    <message>
        <source>ATTENTION: some athletes have the same time</source>
        <translation>注意：部分运动员成绩相同</translation>
    </message>
    <message>
        <source>Send data to network</source>
        <translation>数据已发送到网络</translation>
    </message>
</context>
<context>
    <name>StartingListDualForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Invert Tracks from Starting List</source>
        <translation>按出发名单交换赛道</translation>
    </message>
    <message>
        <source>Invert Tracks from Ranking</source>
        <translation>按排名交换赛道</translation>
    </message>
    <message>
        <source>Invert Tracks and Ranking</source>
        <translation>交换赛道和排名</translation>
    </message>
    <message>
        <source>Extract winners</source>
        <translation>提取获胜者</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>FIS displayboard</source>
        <translation>FIS 显示屏</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>资格赛</translation>
    </message>
    <message>
        <source>Sixteenths</source>
        <translation>1/16 决赛</translation>
    </message>
    <message>
        <source>Eights</source>
        <translation>1/8 决赛</translation>
    </message>
    <message>
        <source>Quarters</source>
        <translation>1/4 决赛</translation>
    </message>
    <message>
        <source>Semifinals</source>
        <translation>半决赛</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>决赛</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>轮次编号</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>查找号码...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>查找 #...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>阶段</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>依据</translation>
    </message>
    <message>
        <source>Referring to</source>
        <translation>参考</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>参考轮次</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>起始号码</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>结束号码</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>号码增量</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>StartingListForm.ui</name>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Bibo</source>
        <translation>Bibo</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Add time</source>
        <translation>增加时间</translation>
    </message>
    <message>
        <source>Gundersen</source>
        <translation>Gundersen</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>赛段</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>轮次</translation>
    </message>
    <message>
        <source>Trial number</source>
        <translation>赛段编号</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>轮次编号</translation>
    </message>
    <message>
        <source>Search Bib...</source>
        <translation>查找号码...</translation>
    </message>
    <message>
        <source>Search Number...</source>
        <translation>查找编号...</translation>
    </message>
    <message>
        <source>Search #...</source>
        <translation>查找 #...</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>号码</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>姓氏</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名字</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>出发时间</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>出发日期</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>时间差</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>依据</translation>
    </message>
    <message>
        <source>Total times</source>
        <translation>总时间</translation>
    </message>
    <message>
        <source>Run times</source>
        <translation>轮次时间</translation>
    </message>
    <message>
        <source>Referring to Run</source>
        <translation>参考轮次</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Invert first</source>
        <translation>倒序人数</translation>
    </message>
    <message>
        <source>Insertion limit</source>
        <translation>插入上限</translation>
    </message>
    <message>
        <source>Max Time</source>
        <translation>最大时间</translation>
    </message>
    <message>
        <source>Add DNS</source>
        <translation>添加 DNS</translation>
    </message>
    <message>
        <source>Add DNF</source>
        <translation>添加 DNF</translation>
    </message>
    <message>
        <source>Add DSQ</source>
        <translation>添加 DSQ</translation>
    </message>
    <message>
        <source>From number</source>
        <translation>起始号码</translation>
    </message>
    <message>
        <source>To number</source>
        <translation>结束号码</translation>
    </message>
    <message>
        <source>Number increment</source>
        <translation>号码增量</translation>
    </message>
    <message>
        <source>Interval [s]</source>
        <translation>间隔 [s]</translation>
    </message>
    <message>
        <source>Add Time</source>
        <translation>增加时间</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>出发时间</translation>
    </message>
    <message>
        <source>Add Date</source>
        <translation>增加日期</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>出发日期</translation>
    </message>
    <message>
        <source>Start bib (0 = keep previous)</source>
        <translation>起始号码 (0 = 不变)</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Main lines</source>
        <translation>主线路</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>终点</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>辅助</translation>
    </message>
</context>
<context>
    <name>StopwatchExport</name>
    <message>
        <source>Export Excel</source>
        <translation>导出 Excel</translation>
    </message>
    <message>
        <source>Error to export excel file</source>
        <translation>导出 Excel 文件出错</translation>
    </message>
    <message>
        <source>Export excel file done</source>
        <translation>Excel 文件导出完成</translation>
    </message>
</context>
<context>
    <name>SubstituteBox</name>
    <message>
        <source>Substitute N.%1 with N.</source>
        <translation>将 N.%1 替换为 N.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SwimmingScreenKeys</name>
    <message>
        <source>Annul Event</source>
        <translation>作废事件</translation>
    </message>
    <message>
        <source>Ann. TouchPad</source>
        <translation>作废触摸板</translation>
    </message>
    <message>
        <source>Ann. Manual</source>
        <translation>作废手动</translation>
    </message>
    <message>
        <source>Assign
Backup</source>
        <translation>分配
备份</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>缺席</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>在场</translation>
    </message>
    <message>
        <source>Re-qualify</source>
        <translation>恢复资格</translation>
    </message>
    <message>
        <source>Disqualify</source>
        <translation>取消资格</translation>
    </message>
    <message>
        <source>Abbandon</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Configure
Race</source>
        <translation>配置
比赛</translation>
    </message>
    <message>
        <source>Configure
Session</source>
        <translation>配置
场次</translation>
    </message>
    <message>
        <source>Recover Start</source>
        <translation>恢复出发</translation>
    </message>
    <message>
        <source>Change Rearm T.</source>
        <translation>更改重新就绪时间</translation>
    </message>
    <message>
        <source>Annul Race</source>
        <translation>作废比赛</translation>
    </message>
    <message>
        <source>Print Header</source>
        <translation>打印页眉</translation>
    </message>
    <message>
        <source>Start armed</source>
        <translation>出发已就绪</translation>
    </message>
    <message>
        <source>Start not armed</source>
        <translation>出发未就绪</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Races List</source>
        <translation>比赛列表</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Time
List</source>
        <translation>时间
列表</translation>
    </message>
    <message>
        <source>Time
Seq.</source>
        <translation>时间
顺序</translation>
    </message>
    <message>
        <source>Miss
List</source>
        <translation>缺失
列表</translation>
    </message>
    <message>
        <source>Race
+ 1</source>
        <translation>比赛
+ 1</translation>
    </message>
    <message>
        <source>Conf
Race</source>
        <translation>配置
比赛</translation>
    </message>
    <message>
        <source>Conf
Sess</source>
        <translation>配置
场次</translation>
    </message>
    <message>
        <source>Race
List</source>
        <translation>比赛
列表</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>正式</translation>
    </message>
    <message>
        <source>Heats</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Official+Lap</source>
        <translation>正式+圈</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Manuals</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>SwitchItem</name>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
</context>
<context>
    <name>SynchroTimeEntry</name>
    <message>
        <source>Error in inserting time</source>
        <translation>时间输入错误</translation>
    </message>
    <message>
        <source>Error in inserting date</source>
        <translation>日期输入错误</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Confirm time</source>
        <translation>确认时间</translation>
    </message>
    <message>
        <source>START to synchronize</source>
        <translation>按 START 同步</translation>
    </message>
    <message>
        <source>SYNCHRONIZATION DONE!</source>
        <translation>同步完成！</translation>
    </message>
    <message>
        <source>ERROR TO SYNCHRONIZE!</source>
        <translation>同步出错！</translation>
    </message>
</context>
<context>
    <name>SystemStatus</name>
    <message>
        <source>System Status</source>
        <translation>系统状态</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>电池</translation>
    </message>
    <message>
        <source>Voltage [mV]:</source>
        <translation>电压 [mV]:</translation>
    </message>
    <message>
        <source>Current [mA]:</source>
        <translation>电流 [mA]:</translation>
    </message>
    <message>
        <source>Charge current [mA]:</source>
        <translation>充电电流 [mA]:</translation>
    </message>
    <message>
        <source>Charge count:</source>
        <translation>充电次数:</translation>
    </message>
    <message>
        <source>Calibration:</source>
        <translation>校准:</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>电源</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>CPU [°C]:</source>
        <translation>CPU [°C]:</translation>
    </message>
    <message>
        <source>Battery [°C]:</source>
        <translation>电池 [°C]:</translation>
    </message>
    <message>
        <source>Battery IC [°C]:</source>
        <translation>电池芯片 [°C]:</translation>
    </message>
    <message>
        <source>Show CPU temp:</source>
        <translation>显示 CPU 温度:</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>DAC:</source>
        <translation>DAC:</translation>
    </message>
    <message>
        <source>RTC:</source>
        <translation>RTC:</translation>
    </message>
</context>
<context>
    <name>TavicorSettings</name>
    <message>
        <source>Start Clock Settings</source>
        <translation>出发时钟设置</translation>
    </message>
    <message>
        <source>Mode %1</source>
        <translation>模式 %1</translation>
    </message>
    <message>
        <source>All off</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <source>Only red</source>
        <translation>仅红灯</translation>
    </message>
    <message>
        <source>Blinking red</source>
        <translation>红灯闪烁</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>全部点亮</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>Displayboard</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>连续</translation>
    </message>
    <message>
        <source>One time</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>日期格式</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>时间格式</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>显示类型</translation>
    </message>
    <message>
        <source>Visualization mode</source>
        <translation>显示模式</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>高对比度</translation>
    </message>
    <message>
        <source>Tap handler</source>
        <translation>轻触功能</translation>
    </message>
    <message>
        <source>Show time of day</source>
        <translation>显示当前时间</translation>
    </message>
    <message>
        <source>Advise false start</source>
        <translation>提示抢跑</translation>
    </message>
    <message>
        <source>Auto create start</source>
        <translation>自动创建出发</translation>
    </message>
    <message>
        <source>Visual. with disabled sequence</source>
        <translation>序列禁用时显示</translation>
    </message>
    <message>
        <source>Skip event if light is off</source>
        <translation>信号灯关闭时跳过事件</translation>
    </message>
    <message>
        <source>Restart with next minute</source>
        <translation>从下一分钟重新开始</translation>
    </message>
    <message>
        <source>False start delay</source>
        <translation>抢跑延迟</translation>
    </message>
    <message>
        <source>Loudspeaker volume</source>
        <translation>扬声器音量</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Power save time</source>
        <translation>节能时间</translation>
    </message>
    <message>
        <source>Brightness mode</source>
        <translation>亮度模式</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Time colour</source>
        <translation>时间颜色</translation>
    </message>
    <message>
        <source>GPS enabled</source>
        <translation>启用 GPS</translation>
    </message>
    <message>
        <source>GPS sync mode</source>
        <translation>GPS 同步模式</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>GPS status</source>
        <translation>GPS 状态</translation>
    </message>
    <message>
        <source>Wait for the start clock&apos;s settings</source>
        <translation>请等待出发时钟的设置</translation>
    </message>
    <message>
        <source>%1 satellites</source>
        <translation>%1 颗卫星</translation>
    </message>
</context>
<context>
    <name>TestRadio</name>
    <message>
        <source>Ready to receive...</source>
        <translation>准备接收...</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>闭合</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Different radio channel!</source>
        <translation>无线通道不同！</translation>
    </message>
    <message>
        <source>Actual channel: </source>
        <translation>当前通道: </translation>
    </message>
    <message>
        <source>Device ID: %1 Signal: %2%</source>
        <translation>设备 ID: %1 信号: %2%</translation>
    </message>
    <message>
        <source>Number: %1 </source>
        <translation>号码: %1 </translation>
    </message>
    <message>
        <source>Penalty: %1 </source>
        <translation>罚时: %1 </translation>
    </message>
    <message>
        <source>Battery: %1% LowBattery: %2</source>
        <translation>电池: %1% 电量低: %2</translation>
    </message>
    <message>
        <source>Green Banana Jack: %1</source>
        <translation>绿色香蕉插孔: %1</translation>
    </message>
    <message>
        <source>Red Banana Jack: %1</source>
        <translation>红色香蕉插孔: %1</translation>
    </message>
    <message>
        <source>LowBattery: %1</source>
        <translation>电量低: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Logical Ch.</source>
        <translation>逻辑通道</translation>
    </message>
</context>
<context>
    <name>TestSynchro</name>
    <message>
        <source>Impulse received</source>
        <translation>已收到脉冲</translation>
    </message>
    <message>
        <source>Waiting for START impulse...</source>
        <translation>等待 START 脉冲...</translation>
    </message>
</context>
<context>
    <name>TestTouch</name>
    <message>
        <source>Test touch: </source>
        <translation>触摸测试: </translation>
    </message>
    <message>
        <source>The touchscreen is disabled and will be re-enabled</source>
        <translation>触摸屏已禁用，稍后将重新启用</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TrainingScreen</name>
    <message>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <source>Annul</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DSQ</source>
        <translation>DSQ</translation>
    </message>
</context>
<context>
    <name>TrialListSwimming</name>
    <message>
        <source>Recall</source>
        <translation>调出</translation>
    </message>
</context>
<context>
    <name>TrialListSwimmingForm.ui</name>
    <message>
        <source>Search...</source>
        <translation>搜索...</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>比赛</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>泳姿</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>组次</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>已出发</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>已打印</translation>
    </message>
    <message>
        <source>No races</source>
        <translation>没有比赛</translation>
    </message>
</context>
<context>
    <name>UploadData</name>
    <message>
        <source>Upload data from PC</source>
        <translation>从电脑上传数据</translation>
    </message>
    <message>
        <source>Ready to receive...</source>
        <translation>准备接收...</translation>
    </message>
</context>
<context>
    <name>VersionType</name>
    <message>
        <source>Version Type</source>
        <translation>版本类型</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Varnok</source>
        <translation>Varnok</translation>
    </message>
</context>
<context>
    <name>WifiSettings</name>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>信号质量</translation>
    </message>
    <message>
        <source>Select network</source>
        <translation>选择网络</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Disable touch</source>
        <translation>禁用触摸</translation>
    </message>
    <message>
        <source>Enable touch</source>
        <translation>启用触摸</translation>
    </message>
    <message>
        <source>Select the operation</source>
        <translation>选择操作</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Touchscreen Test</source>
        <translation>触摸屏测试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Quit from QivPro</source>
        <translation>退出 QivPro</translation>
    </message>
    <message>
        <source>Quit from Timing Menu</source>
        <translation>退出计时菜单</translation>
    </message>
    <message>
        <source>RETURN TO CURRENT RACE</source>
        <translation>返回当前比赛</translation>
    </message>
    <message>
        <source>SELECT AN OPTION</source>
        <translation>选择选项</translation>
    </message>
    <message>
        <source>!!QivPro internal temperature is high!!</source>
        <translation>!!QivPro 内部温度过高!!</translation>
    </message>
    <message>
        <source>!!QivPro is in low battery!!</source>
        <translation>!!QivPro 电量低!!</translation>
    </message>
    <message>
        <source>New Release</source>
        <translation>新版本</translation>
    </message>
    <message>
        <source>WAIT PLEASE (ESC to quit)</source>
        <translation>请稍候（按 ESC 退出）</translation>
    </message>
    <message>
        <source>WAIT PLEASE</source>
        <translation>请稍候</translation>
    </message>
    <message>
        <source>Temp: </source>
        <translation>温度: </translation>
    </message>
    <message>
        <source>CURRENT RACE</source>
        <translation>当前比赛</translation>
    </message>
    <message>
        <source>Recall last race </source>
        <translation>调出上次比赛 </translation>
    </message>
</context>
</TS>
